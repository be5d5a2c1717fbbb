// Accounts, logins, nicknames, country and push token; clock, status and version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendDatabase.h"
#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

// Follows the calls the app makes at start-up. The world's clock stands still until the test
// advances it, which allows exact times to be compared.
TEST(BackendAccounts, ClockStatusAndVersionAnswers) {
  BackendTestWorld world;
  Player player = world.Guest();
  EXPECT_TRUE(player->IsInitialized());
  EXPECT_EQ(json::GetString(player->GetServerTime().body, "utcTime"), "2026-12-27T12:00:00.000Z");
  // The step is in milliseconds: 90500 is one minute and 30.5 seconds.
  world.service.Clock().Advance(90500);
  EXPECT_EQ(json::GetString(player->GetServerTime().body, "utcTime"), "2026-12-27T12:01:30.500Z");

  EXPECT_EQ(player->GetServerStatus().body, (Json{{"serverStatus", 0}}));
  ASSERT_TRUE(world.service.SetServerStatus(2).isSuccess);
  EXPECT_EQ(player->GetServerStatus().body, (Json{{"serverStatus", 2}}));
  // Of the values tried, 0 and 2 are valid states and 3 is refused.
  EXPECT_FALSE(world.service.SetServerStatus(3).isSuccess);

  EXPECT_EQ(player->GetLatestVersion().statusCode, "404");  // nothing registered yet: the app may start
  ASSERT_TRUE(world.service.SetLatestVersion("1.5.2").isSuccess);
  EXPECT_EQ(player->GetLatestVersion().body, (Json{{"version", "1.5.2"}}));
  // A version needs at least two groups of digits with single dots between them. A lone number, an
  // empty group, a prefix and a suffix are each refused.
  for (const char* bad : {"", "1", "1.", "v1.5", "1..5", "1.5-beta"})
    EXPECT_EQ(world.service.SetLatestVersion(bad).statusCode, "400") << bad;
}

TEST(BackendAccounts, InitialiseFailsWithoutTheServiceAndTheHashComesFromSettings) {
  BackendTestWorld world;
  // The client works through this transport, so the transport is declared first and destroyed
  // last.
  InProcessTransport transport(world.service);
  BackendClient client(transport, BackendClient::Options{"hash-from-settings"});
  EXPECT_FALSE(client.IsInitialized());
  // The scripted failure is used up by one call: the first Initialize fails and leaves the client
  // uninitialised, and the second gets through to the service.
  client.Script().Push(BackendCall::Initialize, ScriptedOutcome::NoNetwork());
  EXPECT_FALSE(client.Initialize().isSuccess);
  EXPECT_FALSE(client.IsInitialized());
  EXPECT_TRUE(client.Initialize().isSuccess);
  EXPECT_TRUE(client.IsInitialized());
  EXPECT_EQ(client.GetAppSignatureHash(), "hash-from-settings");
}

TEST(BackendAccounts, CustomSignUpAndLogin) {
  BackendTestWorld world;
  Player first = world.Guest();
  const BackendResult signUp = first->CustomSignUp("device-1", "pw");
  EXPECT_TRUE(signUp.isSuccess);
  EXPECT_EQ(signUp.statusCode, "201");
  // The `inDate` value identifies the account, so later logins can be compared with it.
  const std::string account = json::GetString(signUp.body, "inDate");
  EXPECT_FALSE(account.empty());
  EXPECT_EQ(first->CustomSignUp("device-1", "pw").statusCode, "409");  // the game ignores this refusal

  struct Case {
    const char* name;
    std::string id, password;
    bool success;
    std::string status;
  };
  // An unknown id gets the same 401 as a wrong password, so the answer doesn't tell which ids
  // exist. Passwords are compared with case: "pW" is not "pw".
  const Case cases[] = {{"right password", "device-1", "pw", true, "200"},
                        {"wrong password", "device-1", "pW", false, "401"},
                        {"unknown id", "device-2", "pw", false, "401"},
                        {"empty id", "", "pw", false, "401"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new guest for each case, so that IsLoggedIn reflects this login and not one before it.
    Player player = world.Guest();
    // Login answers through a callback. Await passes one in as `done` and returns the result it
    // receives, so the test can go on in a straight line.
    const BackendResult login = BackendTestWorld::Await(player, [&](auto done) { player->CustomLogin(c.id, c.password, done); });
    EXPECT_EQ(login.isSuccess, c.success);
    EXPECT_EQ(login.statusCode, c.status);
    EXPECT_EQ(player->IsLoggedIn(), c.success);
    if (c.success) {
      EXPECT_EQ(json::GetString(login.body, "inDate"), account);
    }
  }
}

TEST(BackendAccounts, PasswordChangeNeedsTheSessionAndTheCurrentPassword) {
  BackendTestWorld world;
  // Signed gives the account the password "pw-" followed by its id, which is why "pw-device-1" is
  // the current one below.
  Player player = world.Signed("device-1");
  Player guest = world.Guest();
  // The right password alone is not enough; without a session the answer is 401. A wrong current
  // password gives 401 too, while an empty new one is a bad request, 400.
  EXPECT_EQ(guest->ChangePassword("pw-device-1", "new").statusCode, "401") << "no session";
  EXPECT_EQ(player->ChangePassword("wrong", "new").statusCode, "401");
  EXPECT_EQ(player->ChangePassword("pw-device-1", "").statusCode, "400");
  // Scripts a failure of the service itself, to show that such an answer leaves the old password
  // in force.
  player->Script().Push(BackendCall::ChangePassword, ScriptedOutcome::ErrorStatus("500"));
  EXPECT_EQ(player->ChangePassword("pw-device-1", "new").statusCode, "500");
  // Tries a password from a separate guest, so the session of `player` is not touched.
  auto login = [&](const std::string& password) {
    Player other = world.Guest();
    return BackendTestWorld::Await(other, [&](auto done) { other->CustomLogin("device-1", password, done); });
  };
  EXPECT_TRUE(login("pw-device-1").isSuccess) << "a refused change leaves the password as it was";
  const BackendResult changed = player->ChangePassword("pw-device-1", "new");
  EXPECT_TRUE(changed.isSuccess) << changed.ToString();
  EXPECT_FALSE(login("pw-device-1").isSuccess);
  const BackendResult again = login("new");
  EXPECT_TRUE(again.isSuccess);
  // Only the password was replaced: the new one leads to the same `inDate` as before.
  EXPECT_EQ(json::GetString(again.body, "inDate"), player.account) << "the same account";
  Player social = world.Guest();
  BackendTestWorld::Await(social, [&](auto done) { social->FederationLogin("signed:g1", FederationType::Google, "etc", done); });
  EXPECT_EQ(social->ChangePassword("", "new").statusCode, "400") << "a federated account has no password";
}

// An account is found by provider and subject together. The first login with a pair creates the
// account and answers 201, and later ones answer 200.
TEST(BackendAccounts, FederatedLoginOnlyWithAnIssuedToken) {
  BackendTestWorld world;
  struct Case {
    const char* name;
    std::string token;
    FederationType type;
    std::string status;
  };
  // The order matters: the second row expects the account made by the first, and `firstAccount` is
  // taken from the first row. A token without the "signed:" mark is refused with 401, an empty one
  // with 400.
  const Case cases[] = {{"new Google account", "signed:g-1", FederationType::Google, "201"},
                        {"same account again", "signed:g-1", FederationType::Google, "200"},
                        {"same subject, other provider", "signed:g-1", FederationType::Apple, "201"},
                        {"forged token", "g-1", FederationType::Google, "401"},
                        {"empty token", "", FederationType::Facebook, "400"}};
  std::string firstAccount;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player player = world.Guest();
    const BackendResult login =
        BackendTestWorld::Await(player, [&](auto done) { player->FederationLogin(c.token, c.type, "etc", done); });
    EXPECT_EQ(login.statusCode, c.status);
    // Refused logins have no account or session to look at.
    if (!login.isSuccess) continue;
    const std::string account = json::GetString(login.body, "inDate");
    if (firstAccount.empty()) firstAccount = account;
    EXPECT_EQ(account == firstAccount, std::string(c.name) != "same subject, other provider");
    const BackendResult info = BackendTestWorld::Await(player, [&](auto done) { player->GetUserInfo(done); });
    // Only Google and Apple rows get this far, as the Facebook row is refused above.
    EXPECT_EQ(json::GetString(info.body["row"], "subscriptionType"), c.type == FederationType::Google ? "google" : "apple");
  }
}

TEST(BackendAccounts, WithoutASignInStandInNoFederatedLoginIsAccepted) {
  BackendTestWorld world;
  // Takes away what checks the tokens. The same token that is accepted elsewhere must then be
  // refused, not let through unchecked.
  world.service.SetTokenVerifier({});
  Player player = world.Guest();
  const BackendResult login = BackendTestWorld::Await(
      player, [&](auto done) { player->FederationLogin("signed:g-1", FederationType::Google, "etc", done); });
  EXPECT_EQ(login.statusCode, "401");
  EXPECT_FALSE(player->IsLoggedIn());
}

TEST(BackendAccounts, AccountInformationAndLogout) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  BackendResult info = BackendTestWorld::Await(player, [&](auto done) { player->GetUserInfo(done); });
  ASSERT_TRUE(info.isSuccess);
  // Until a nickname is created the field is present but null, which callers have to allow for.
  EXPECT_TRUE(info.body["row"]["nickname"].is_null());
  EXPECT_EQ(info.body["row"]["inDate"], player.account);
  EXPECT_EQ(info.body["row"]["subscriptionType"], "customSignUp");

  const BackendResult out = BackendTestWorld::Await(player, [&](auto done) { player->Logout(done); });
  EXPECT_TRUE(out.isSuccess);
  EXPECT_FALSE(player->IsLoggedIn());
  // The same request worked before the logout, so the 401 comes from the ended session.
  info = BackendTestWorld::Await(player, [&](auto done) { player->GetUserInfo(done); });
  EXPECT_EQ(info.statusCode, "401");
}

TEST(BackendAccounts, NicknameCheckCreateAndUpdate) {
  BackendTestWorld world;
  Player alpha = world.Signed("device-1");
  Player beta = world.Signed("device-2", "Beta");

  // 204 means the name is free; the check itself doesn't reserve it.
  EXPECT_EQ(alpha->CheckNicknameDuplication("Alpha").statusCode, "204");
  EXPECT_EQ(alpha->CheckNicknameDuplication("Beta").statusCode, "409");
  ASSERT_TRUE(alpha->CreateNickname("Alpha").isSuccess);
  EXPECT_EQ(alpha->GetNickname(), "Alpha");
  // "Alpha2" is free, so the 409 comes from the account already having a name. Changing it is the
  // job of UpdateNickname.
  EXPECT_EQ(alpha->CreateNickname("Alpha2").statusCode, "409");  // create only sets a missing one

  struct Case {
    const char* name;
    std::string nickname;
    std::string status;
  };
  // The rows run on one account, so each accepted name becomes the starting name of the next row.
  // Twenty letters is the longest name accepted.
  const Case cases[] = {{"free name", "Gamma", "204"},
                        {"taken name", "Beta", "409"},
                        {"empty", "", "400"},
                        {"control character", "Al\npha", "400"},
                        {"escape character", "Al\x1bpha", "400"},
                        {"twenty-one letters", std::string(21, 'a'), "400"},
                        {"twenty letters", std::string(20, 'b'), "204"},
                        {"broken UTF-8", "Al\xc3", "400"},
                        {"Korean", "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", "204"},
                        {"quote and semicolon kept as text", "a';DROP TABLE t;--", "204"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each row, since a refused update must leave exactly this name in place.
    const std::string before = alpha->GetNickname();
    const BackendResult update = alpha->UpdateNickname(c.nickname);
    EXPECT_EQ(update.statusCode, c.status);
    EXPECT_EQ(alpha->GetNickname(), update.isSuccess ? c.nickname : before);
  }
  // Both accounts are still there after the name that contains SQL, and the update touched only
  // alpha's row.
  EXPECT_EQ(world.service.ListAccounts().size(), 2u);
  EXPECT_EQ(beta->GetNickname(), "Beta");
}

TEST(BackendAccounts, NicknameIsLoadedAtLogin) {
  BackendTestWorld world;
  // The returned player isn't needed; the call is there to leave an account with a nickname in the
  // service.
  world.Signed("device-1", "Alpha");
  Player again = world.Guest();
  BackendTestWorld::Await(again, [&](auto done) { again->CustomLogin("device-1", "pw-device-1", done); });
  // Login alone fills in the nickname; the client makes no separate request for it here.
  EXPECT_EQ(again->GetNickname(), "Alpha");
}

TEST(BackendAccounts, CountryAndPushToken) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  for (BackendCountry country : {BackendCountry::SouthKorea, BackendCountry::China, BackendCountry::UnitedStates}) {
    const BackendResult set = BackendTestWorld::Await(player, [&](auto done) { player->UpdateCountryCode(country, done); });
    EXPECT_TRUE(set.isSuccess);
    const BackendResult info = BackendTestWorld::Await(player, [&](auto done) { player->GetUserInfo(done); });
    // Read back from the service after each change, so a later country has to replace the earlier
    // one.
    EXPECT_EQ(info.body["row"]["countryCode"], BackendCountryName(country));
  }
  // Fails because no device token has been set yet. Once one is set, both values of the flag are
  // accepted.
  EXPECT_FALSE(BackendTestWorld::Await(player, [&](auto done) { player->PutDeviceToken(true, done); }).isSuccess);
  player->SetDeviceToken("device-push-token");
  EXPECT_TRUE(BackendTestWorld::Await(player, [&](auto done) { player->PutDeviceToken(true, done); }).isSuccess);
  EXPECT_TRUE(BackendTestWorld::Await(player, [&](auto done) { player->PutDeviceToken(false, done); }).isSuccess);
}

// Looks into the database file directly, because no client call returns what is stored for a
// password.
TEST(BackendAccounts, PasswordsAreStoredAsSaltedHashes) {
  // The process id keeps test runs at the same time on separate files, and the removal clears one
  // left behind under the same id.
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-backend-passwords.db";
  std::filesystem::remove(path);
  {
    // The inner block ends the world, and with it its use of the file, before the test opens the
    // same file itself.
    BackendTestWorld world(path);
    world.Signed("device-1");  // password "pw-device-1"
    Player second = world.Guest();
    second->CustomSignUp("device-2", "pw-device-1");  // same password, different salt
  }
  BackendDatabase database;
  ASSERT_TRUE(database.Open(path));
  auto& rows = database.Query("SELECT password_salt, password_key, password_iterations FROM accounts ORDER BY in_date");
  std::vector<std::string> salts, keys;
  while (rows.Step()) {
    salts.push_back(rows.Text(0));
    keys.push_back(rows.Text(1));
    EXPECT_EQ(rows.Int(2), 1000);
  }
  ASSERT_EQ(keys.size(), 2u);
  // Both accounts use one password, so equal keys would mean the salt had no part in them.
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(keys[0], keys[1]);
  EXPECT_EQ(keys[0].size(), 64u);
  // Counts the rows in which the password can be read in any of three columns. COALESCE is needed
  // because joining a NULL in SQL gives NULL, and such a row would drop out of the count unseen.
  auto& clear = database.Query(
      "SELECT COUNT(*) FROM accounts WHERE instr(COALESCE(password_key, '') || COALESCE(password_salt, '') || "
      "custom_id, ?1) > 0",
      "pw-device-1");
  ASSERT_TRUE(clear.Step());
  EXPECT_EQ(clear.Int(0), 0);
}

TEST(BackendAccounts, CallsWithoutASessionAreRefused) {
  BackendTestWorld world;
  Player guest = world.Guest();
  // Guest has an initialised client but no login. Data, coupons and the nickname check all answer
  // 401 in that state.
  EXPECT_EQ(guest->GetMyData("User", 1).statusCode, "401");
  EXPECT_EQ(guest->UseCoupon("X").statusCode, "401");
  EXPECT_EQ(guest->CheckNicknameDuplication("X").statusCode, "401");
  EXPECT_TRUE(guest->GetServerTime().isSuccess);  // the start-up checks need no account
}

}  // namespace
}  // namespace sdk::testing
