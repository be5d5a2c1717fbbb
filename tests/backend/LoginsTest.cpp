// Every login and logout of the backend manager: the start-up choice through the loading scene, the
// player's social logins, the social logout, the nickname and the log's discretion.
#include <gtest/gtest.h>

#include "backend/BackendManager.h"
#include "backend/GPGSManager.h"
#include "backend/Popup_LoginSuccess.h"
#include "backend/SIWAManager.h"
#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/Crypto.h"
#include "engine/Prefs.h"
#include "profile/UserManager.h"
#include "engine/SceneManager.h"
#include "profile/CipherSettings.h"
#include "shell/Localization.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/OsAccountSignIn.h"
#include "sdk/signin/SecureStorage.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/signin/SignInOutcome.h"
#include "sdk/social/SocialSdk.h"
#include "tests/backend/LoginFixture.h"
#include "tests/support/StartUpRoadState.h"

namespace {

using sdk::ScriptedOutcome;
using sdk::SignInOutcome;
using LoginState = BackendManager::LoginState;
using LoginResult = BackendManager::LoginResult;

// ---- The start-up login, through the logo and loading scenes ----

struct StartUpCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // Runs after the returning player's settings are in place and before the first scene loads, so a
  // case can override those settings.
  std::function<void()> arrange;
  LoginState state;
  // True only for a social session. The device account counts as not logged in here, so the table
  // pairs LoginState::Custom with false and LoginState::None with true.
  bool loggedIn;
  // Does nothing by default, so a case whose state and flag say enough can leave it out.
  std::function<void(test::GameHarness&)> check = [](test::GameHarness&) {};
};

// The harness is a member, so it is built before the constructor body prepares the start-up and
// destroyed after the destructor body has undone it.
class StartUpLogin : public ::testing::TestWithParam<StartUpCase> {
 protected:
  StartUpLogin() { test::BeginStartUpRoad(); }
  ~StartUpLogin() override { test::EndStartUpRoad(); }
  test::GameHarness game;
};

// Sets up the traces of an earlier Apple login: the platform supports it, the provider counts the
// user as signed in, and the device remembers both the user id and a token. The id and the token
// are issued for the same user, so the two agree.
void RememberAppleUser() {
  sdk::OsAccountSignIn::SetSupported(true);
  sdk::SignInLedger::Section("osAccount")["signedIn"] = true;
  engine::CheckedPrefs::SetString("SIWAUSERID", sdk::OsAccountSignIn::User());
  sdk::SecureStorage::Set("SIWATOKEN", sdk::SignInLedger::Issue("Apple", sdk::OsAccountSignIn::User()));
}

// Plays one row of the table through the real scenes: settings, arrangement, scene 0, then up to
// 15 seconds until scene 3 is active. Reaching it shows that a failed login doesn't hold up the
// start. The state is compared only after a further half second, since the device login that
// replaces a failed social one may still be waiting for its answer.
TEST_P(StartUpLogin, EndsCompleteInTheSessionItsTableNames) {
  const StartUpCase& c = GetParam();
  test::ReturningPlayerSettings();
  c.arrange();
  game.LoadScene(0);
  ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 15));
  BackendManager* manager = BackendManager::Instance();
  ASSERT_NE(manager, nullptr);
  game.RunFor(0.5);  // a fallback device login started at completion answers in a later step
  EXPECT_EQ(manager->loginState, c.state);
  EXPECT_EQ(BackendManager::IsLoggedIn, c.loggedIn);
  EXPECT_EQ(manager->callType, BackendManager::CallState::Wait);
  c.check(game);
}

// The cases fail at different depths: the provider refuses, its credential is revoked, its token
// is empty, or the backend turns the token down. Each of these falls back to the device account,
// as does a start with nothing remembered.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpLogin,
    ::testing::Values(
        StartUpCase{"SocialNetworkFirst",
                    [] {
                      sdk::SignInLedger::Section("social")["token"] =
                          sdk::SignInLedger::Issue("Facebook", sdk::SocialSdk::Player());
                      // Both logins are remembered here, so the case tests their order: the games
                      // service must not even be started once the social network has logged in.
                      engine::CheckedPrefs::SetInt("GPGSAutoLogin", 1);  // the social network still wins
                    },
                    LoginState::None, true,
                    [](test::GameHarness& game) {
                      EXPECT_EQ(BackendManager::Instance()->federationType, sdk::FederationType::Facebook);
                      EXPECT_TRUE(game.Logged("페이스북 자동 로그인 성공"));
                      EXPECT_FALSE(game.Logged("구글 자동 로그인 시작"));
                    }},
        StartUpCase{"GamesServiceRefuses",
                    [] {
                      engine::CheckedPrefs::SetInt("GPGSAutoLogin", 1);
                      // Queued twice, so a second attempt during the same start is refused as well
                      // and can't turn the case into a success.
                      sdk::GamesSignIn::Script().Push("authenticate", SignInOutcome::Refuse(), 2);
                    },
                    LoginState::Custom, false,
                    [](test::GameHarness&) { EXPECT_EQ(engine::CheckedPrefs::GetInt("GPGSAutoLogin", 9), 0); }},
        StartUpCase{"GamesServiceSignsIn",
                    [] { engine::CheckedPrefs::SetInt("GPGSAutoLogin", 1); }, LoginState::None, true,
                    [](test::GameHarness&) {
                      EXPECT_EQ(BackendManager::Instance()->federationType, sdk::FederationType::Google);
                    }},
        StartUpCase{"OsAccountRevoked",
                    [] {
                      RememberAppleUser();
                      // The remembered id and token are still present; it is the provider's answer
                      // about them that ends the login and has both erased.
                      sdk::OsAccountSignIn::Script().Push("credentialState", SignInOutcome::Revoke());
                    },
                    LoginState::Custom, false,
                    [](test::GameHarness&) {
                      EXPECT_EQ(sdk::SecureStorage::Get("SIWATOKEN"), "");
                      // The default "x" would come back if the key were gone, so an empty result
                      // shows that an empty string was stored.
                      EXPECT_EQ(engine::CheckedPrefs::GetString("SIWAUSERID", "x"), "");
                    }},
        StartUpCase{"OsAccountAuthorised", [] { RememberAppleUser(); }, LoginState::None, true,
                    [](test::GameHarness&) {
                      EXPECT_EQ(BackendManager::Instance()->federationType, sdk::FederationType::Apple);
                    }},
        StartUpCase{"EmptyToken",
                    [] {
                      engine::CheckedPrefs::SetInt("GPGSAutoLogin", 1);
                      // Authentication itself succeeds here and only the token comes back empty,
                      // so there is nothing to hand to the backend.
                      sdk::GamesSignIn::Script().Push("idToken", ScriptedOutcome::Empty());
                    },
                    LoginState::Custom, false},
        StartUpCase{"FederatedLoginRefused",
                    [] {
                      engine::CheckedPrefs::SetInt("GPGSAutoLogin", 1);
                      // The provider still signs the player in, but the backend answers the
                      // federated login with 401. That is why the checks look for the provider's
                      // sign-out as well as the fallback.
                      sdk::GamesSignIn::Script().Push("authenticate", SignInOutcome::Expire());
                    },
                    LoginState::Custom, false,
                    [](test::GameHarness& game) {
                      EXPECT_TRUE(game.Logged("로그인 실패 : StatusCode : 401"));
                      // The default 9 tells a stored 0 from a missing key.
                      EXPECT_EQ(engine::CheckedPrefs::GetInt("GPGSAutoLogin", 9), 0) << "the provider signed out";
                      EXPECT_FALSE(GPGSManager::Instance()->IsLoggedIn);
                    }},
        StartUpCase{"NothingRemembered", [] {}, LoginState::Custom, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The device login without a password ----

class DeviceLogin : public ::testing::Test, public test::LoginFixture {
 protected:
  // The cipher settings outlive the fixture, so the unusable text must be replaced before another
  // test needs a password.
  ~DeviceLogin() override { CipherSettings::Reload(); }
};

// No password means no sign-up and no session, yet the start-up must still report completion once,
// or the game would wait for it. LoginState::None means no account at all here, while after a
// social login the same state goes with IsLoggedIn being true; the two have to be read together.
TEST_F(DeviceLogin, ASealingFailureSignsNothingUpAndTheStartUpGoesOnWithLocalData) {
  // Settings the envelope cannot use: the password cannot be made.
  CipherSettings::UseText("{}");
  // The settings are spoiled before this call because the device login, which needs the password,
  // begins with it.
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager->loginState, LoginState::None);
  EXPECT_TRUE(service().ListAccounts().empty()) << "never an account with an empty password";
  EXPECT_FALSE(client().IsLoggedIn());
  EXPECT_TRUE(game.Logged("커스텀 로그인 실패: "));
  EXPECT_FALSE(manager->Go_Block->activeSelf());
}

// ---- The player's logins, the logout and the nickname ----

class Logins : public ::testing::Test, public test::LoginFixture {
 protected:
  // Leaves each test at the point a player reaches without a social login: the games wrapper is
  // present, the device account is logged in and no call is pending. The first test asserts that
  // state.
  Logins() {
    games = AddGames();
    Start();
    Settle();
  }
  // The player presses the games-service login; the answer it reports.
  std::optional<LoginResult> LoginWithGames() {
    // Stays empty when no answer arrives within two seconds, which lets a caller tell silence from
    // a failure.
    std::optional<LoginResult> answer;
    manager->GPGSLogin([&answer](LoginResult result) { answer = result; });
    game.RunUntil([&] { return answer.has_value(); }, 2);
    // Runs on briefly after the answer, so that work still under way from the login has its effect
    // before the checks.
    game.RunFor(0.1);
    return answer;
  }
  // The same player's rows, written from another device.
  void ServerRows(const std::string& user, const std::string& stage) {
    // The token names the player that the games service signs in, so these rows belong to the
    // account that LoginWithGames() enters. Call this before that login, or its popup has no rows
    // to show.
    sdk::BackendClient& elsewhere = Other(sdk::SignInLedger::Issue("Google", sdk::GamesSignIn::Player()),
                                          sdk::FederationType::Google);
    elsewhere.Insert("User", {{"val", user}}, [](const sdk::BackendResult&) {});
    elsewhere.Insert("Stage", {{"val", stage}}, [](const sdk::BackendResult&) {});
    // The inserts wait in the client until it is polled; without this the rows would not have
    // reached the service when the login looks for them.
    elsewhere.Poll();
  }
  GPGSManager* games = nullptr;
};

// The device account has to leave its session before the federated login can take it, so the state
// goes from Custom to None while IsLoggedIn turns true. The popup then carries the text of both
// server rows unchanged.
TEST_F(Logins, ManualLoginFromTheDeviceAccountLogsItOutThenOpensTheFirstLoginPopup) {
  ASSERT_EQ(manager->loginState, LoginState::Custom);
  ServerRows("{\"user\":1}", "{\"stage\":7}");
  EXPECT_EQ(LoginWithGames(), LoginResult::Success);
  EXPECT_TRUE(BackendManager::IsLoggedIn);
  EXPECT_EQ(manager->loginState, LoginState::None);
  EXPECT_TRUE(game.Logged("커스텀 로그아웃 성공"));
  auto* popup = game.FindComponent<Popup_LoginSuccess>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ServerUserData, "{\"user\":1}");
  EXPECT_EQ(popup->ServerStageData, "{\"stage\":7}");
  EXPECT_FALSE(manager->Go_Block->activeSelf());
  EXPECT_TRUE(games->IsAutoLogin()) << "the next start logs in by itself";
}

// The popup depends on the server's rows, the login doesn't: one failed read leaves out the popup
// and the result is still Success.
TEST_F(Logins, FailedRowReadsOpenNoPopupButTheLoginStillSucceeds) {
  client().Script().Push(sdk::BackendCall::PrivateRows, ScriptedOutcome::ErrorStatus("500"));
  EXPECT_EQ(LoginWithGames(), LoginResult::Success);
  EXPECT_TRUE(BackendManager::IsLoggedIn);
  EXPECT_EQ(game.FindComponent<Popup_LoginSuccess>(), nullptr);
}

TEST_F(Logins, ASoftRestartLogsTheRememberedSocialAccountInAgain) {
  ASSERT_EQ(LoginWithGames(), LoginResult::Success);
  // The fixture's own start already counted one completion, and Settle() waits for a count above
  // zero. Without the reset it could return before the second start had finished.
  completions = 0;
  Start();  // the loading scene of a soft restart
  ASSERT_TRUE(Settle());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(BackendManager::IsLoggedIn);
  EXPECT_EQ(manager->loginType, BackendManager::LoginType::Auto);
  EXPECT_TRUE(game.Logged("Auto login."));
}

// By the time the token turns out empty the device account is already logged out, and a manual
// login doesn't bring it back. This differs from the start-up, where the same empty token ends in
// the device account.
TEST_F(Logins, AFailedFederatedLoginAfterTheDeviceLogoutLeavesNoAccount) {
  sdk::GamesSignIn::Script().Push("idToken", ScriptedOutcome::Empty());
  EXPECT_EQ(LoginWithGames(), LoginResult::Fail);
  EXPECT_FALSE(BackendManager::IsLoggedIn);
  EXPECT_EQ(manager->loginState, LoginState::None);
  EXPECT_FALSE(client().IsLoggedIn()) << "no session at all";
  EXPECT_EQ(game.FindComponent<Popup_LoginSuccess>(), nullptr);
  EXPECT_FALSE(games->IsLoggedIn) << "the provider signed out";
  EXPECT_FALSE(manager->Go_Block->activeSelf());
}

// The cases run one after another on the same fixture, so each must leave the device account in
// place for the next. An expected nullopt means that the callback isn't called: an unsupported
// platform and a closed server end without a report, while a refusal gives Fail and a cancelled
// login gives Cancel.
TEST_F(Logins, RefusalsBeforeTheFederatedLoginChangeNoState) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void(std::function<void(LoginResult)>)> login;
    std::optional<LoginResult> expected;
  };
  const std::vector<Case> cases = {
      {"games refused", [] { sdk::GamesSignIn::Script().Push("authenticate", SignInOutcome::Refuse()); },
       [this](auto cb) {
         // Puts the wrapper back to signed out, so that the login has to authenticate and meets
         // the scripted refusal.
         games->Logout();
         games->IsLoggedIn = false;
         manager->GPGSLogin(cb);
       },
       LoginResult::Fail},
      {"social cancelled", [] { sdk::SocialSdk::Script().Push("login", SignInOutcome::Cancel()); },
       [this](auto cb) { manager->FacebookLogin(cb); }, LoginResult::Cancel},
      {"social failed", [] { sdk::SocialSdk::Script().Push("login", SignInOutcome::Refuse()); },
       [this](auto cb) { manager->FacebookLogin(cb); }, LoginResult::Fail},
      {"no OS-account sign-in", [] {}, [this](auto cb) { manager->AppleLogin(cb); }, std::nullopt},
      {"server closed", [this] { service().SetServerStatus(2); }, [this](auto cb) { manager->GPGSLogin(cb); },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    std::optional<LoginResult> answer;
    c.login([&answer](LoginResult result) { answer = result; });
    game.RunFor(0.2);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(manager->loginState, LoginState::Custom);
    EXPECT_FALSE(BackendManager::IsLoggedIn);
    EXPECT_FALSE(manager->Go_Block->activeSelf());
    // Opens the server again after each round, so the closed-server case can stand anywhere in the
    // table.
    service().SetServerStatus(0);
  }
  // Checked after the loop because the social cases in it are what made the provider record the
  // requested permissions.
  EXPECT_EQ(sdk::SocialSdk::LastPermissions(), (std::vector<std::string>{"email", "public_profile"}));
  // Offline nothing happens at all: no block, no report.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  bool answered = false;
  manager->GPGSLogin([&answered](LoginResult) { answered = true; });
  game.RunFor(0.2);
  EXPECT_FALSE(answered);
}

// The logout runs in order: block the screen, upload, log out, forget the row ids and the
// provider, then log the device account back in. Forgetting the ids matters because they belong to
// the rows of the account being left.
TEST_F(Logins, SocialLogoutForgetsTheRowIdsSignsOutAndLogsTheDeviceAccountBackIn) {
  ASSERT_EQ(LoginWithGames(), LoginResult::Success);
  // Plants a value under every table's key, so the empty strings found later must come from the
  // logout.
  for (const char* table : BackendManager::ServerTables) engine::CheckedPrefs::SetString(std::string(table) + "_indate", "x");
  int loggedOut = 0;
  manager->FederationLogOut([&loggedOut] { ++loggedOut; });
  // Checked before the game has stepped: the block goes up within the call, not with the first
  // answer.
  EXPECT_TRUE(manager->Go_Block->activeSelf());
  // The upload before the logout runs first.
  game.RunUntil([&] { return loggedOut > 0 && !manager->Go_Block->activeSelf(); }, 5);
  // The device account's login may still be under way after the report, so the state is checked a
  // little later.
  game.RunFor(0.2);
  EXPECT_EQ(loggedOut, 1);
  EXPECT_FALSE(BackendManager::IsLoggedIn);
  EXPECT_EQ(manager->loginState, LoginState::Custom);
  EXPECT_FALSE(games->IsLoggedIn);
  EXPECT_FALSE(games->IsAutoLogin());
  for (const char* table : BackendManager::ServerTables)
    EXPECT_EQ(engine::CheckedPrefs::GetString(std::string(table) + "_indate", "?"), "") << table;
  EXPECT_FALSE(manager->Go_Block->activeSelf());
  // Without a social login it does nothing.
  manager->FederationLogOut([&loggedOut] { ++loggedOut; });
  game.RunFor(0.2);
  EXPECT_EQ(loggedOut, 1);
}

// Refuses the logout at both places it is needed. Either way the current session survives and the
// block is lifted, and the caller hears nothing.
TEST_F(Logins, RefusedLogoutsUnblockAndKeepTheAccount) {
  // The device account's logout before a manual login: the device account stays, no report.
  client().Script().Push(sdk::BackendCall::Logout, ScriptedOutcome::ErrorStatus("500"));
  bool answered = false;
  manager->GPGSLogin([&answered](LoginResult) { answered = true; });
  game.RunFor(0.2);
  EXPECT_FALSE(answered);
  EXPECT_EQ(manager->loginState, LoginState::Custom);
  EXPECT_TRUE(client().IsLoggedIn());
  EXPECT_FALSE(manager->Go_Block->activeSelf());
  EXPECT_TRUE(game.Logged("로그아웃 실패: StatusCode : 500"));

  // The social account's logout: it stays signed in, its row ids already forgotten.
  ASSERT_EQ(LoginWithGames(), LoginResult::Success);
  // The first scripted failure was used up above, so the login in between could log the device
  // account out. The id is planted only now, after that login, so that it is the social logout
  // that clears it.
  engine::CheckedPrefs::SetString("User_indate", "x");
  client().Script().Push(sdk::BackendCall::Logout, ScriptedOutcome::ErrorStatus("500"));
  int loggedOut = 0;
  manager->FederationLogOut([&loggedOut] { ++loggedOut; });
  game.RunFor(1);  // the upload before the logout, then the refused logout
  EXPECT_EQ(loggedOut, 0);
  EXPECT_TRUE(BackendManager::IsLoggedIn);
  EXPECT_TRUE(client().IsLoggedIn());
  // The ids are cleared even though the server refused, so a caller can't take the empty id as a
  // sign that the logout succeeded.
  EXPECT_EQ(engine::CheckedPrefs::GetString("User_indate", "?"), "");
  EXPECT_FALSE(manager->Go_Block->activeSelf());
}

// Goes through a device login, a social login and the way back, so the log covers each place where
// these values are used. The hash of the device id counts as a secret too.
TEST_F(Logins, NoLogLineHoldsTheDeviceIdAPasswordOrAToken) {
  ASSERT_EQ(LoginWithGames(), LoginResult::Success);
  // Also shows that the logout accepts a null callback.
  manager->FederationLogOut(nullptr);
  game.RunFor(1);
  ASSERT_EQ(manager->loginState, LoginState::Custom);
  const std::string secrets[] = {DeviceId(), DevicePassword(), engine::Crypto::Sha256Hex(DeviceId()),
                                 manager->tokenString};
  // An empty string is found in every line, so an empty token would make the search below fail on
  // all of them for the wrong reason.
  ASSERT_FALSE(manager->tokenString.empty());
  // Proves that lines were captured; with an empty log the loop below would pass without checking
  // anything.
  ASSERT_TRUE(game.Logged("BackendManager : 소셜 로그아웃 성공"));
  for (const auto& line : game.Logs())
    for (const std::string& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// Eight conflicts are queued and five draws use up five of them, so three stay pending. Had the
// draw gone on, fewer would be left; had it stopped early, more. The setup then carries on without
// a nickname and still sends the country code.
TEST_F(Logins, NicknameDrawStopsAfterFiveTakenNames) {
  client().Script().Push(sdk::BackendCall::CheckNickname, ScriptedOutcome::ErrorStatus("409"), 8);
  EXPECT_EQ(LoginWithGames(), LoginResult::Success);
  EXPECT_EQ(client().Script().Pending(sdk::BackendCall::CheckNickname), 8u - BackendManager::MaxNicknameAttempts);
  EXPECT_TRUE(game.Logged("CreateNickname : False"));
  EXPECT_TRUE(BackendManager::IsLoggedIn) << "the login setup goes on";
  EXPECT_EQ(manager->GetNickName(), "");
  EXPECT_TRUE(game.Logged("UpdateCountryCode : True"));
}

TEST_F(Logins, NicknameIsDrawnOnceForANewSocialAccount) {
  EXPECT_EQ(LoginWithGames(), LoginResult::Success);
  EXPECT_TRUE(game.Logged("CreateNickname : True"));
  EXPECT_EQ(manager->GetNickName().size(), 10u);
}

// Both Chinese scripts map to one country. The value is read back through the client, so the test
// sees what the service stored and not what the manager meant to send.
TEST_F(Logins, CountryFollowsTheLanguage) {
  ASSERT_EQ(LoginWithGames(), LoginResult::Success);
  for (auto [language, country] : {std::pair{Language::Korean, "South Korea"}, {Language::Chinese_S, "China"},
                                   {Language::Chinese_T, "China"}, {Language::English, "United States"}}) {
    Localization::Instance()->ChangeLanguage(language);
    manager->SetUserDefaultInformation();
    game.RunFor(0.1);
    // A new string in each round, so a read that brings no answer can't pass with the previous
    // country.
    std::string stored;
    client().GetUserInfo([&](const sdk::BackendResult& answer) {
      stored = engine::json::GetString(engine::json::Get(answer.body, "row"), "countryCode");
    });
    // The answer arrives while the game runs, so the value can't be compared right after the
    // request.
    game.RunFor(0.1);
    EXPECT_EQ(stored, country) << static_cast<int>(language);
  }
}

// Only a 409 is reported as Duplicate; the other error statuses become Fail. The real call comes
// last, so the name found at the end was set by that one success.
TEST_F(Logins, ChangeNickNameIsSuccessOnlyForATakenName) {
  using Result = BackendManager::NicknameChangeResult;
  std::optional<Result> answer;
  manager->ChangeNickName("Quill", [&](Result result) { answer = result; });
  EXPECT_FALSE(answer) << "not signed in: nothing at all";
  ASSERT_EQ(LoginWithGames(), LoginResult::Success);
  struct Case {
    std::optional<std::string> status;  // a scripted failure, or none for the real answer
    Result expected;
  };
  for (const Case& c : {Case{"409", Result::Duplicate}, {"400", Result::Fail}, {"500", Result::Fail},
                        {"408", Result::Fail}, {std::nullopt, Result::Success}}) {
    if (c.status) client().Script().Push(sdk::BackendCall::UpdateNickname, ScriptedOutcome::ErrorStatus(*c.status));
    // Clears the previous round's answer, since two Fail cases in a row would otherwise hide a
    // callback that didn't run.
    answer.reset();
    manager->ChangeNickName("Quill", [&](Result result) { answer = result; });
    // Compared without stepping the game: for a signed-in player the callback runs before
    // ChangeNickName returns.
    EXPECT_EQ(answer, c.expected) << c.status.value_or("success");
  }
  EXPECT_EQ(manager->GetNickName(), "Quill");
}

}  // namespace
