// The two sign-in wrappers over their platform stand-ins.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backend/GPGSManager.h"
#include "backend/SIWAManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/OsAccountSignIn.h"
#include "sdk/signin/SecureStorage.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/signin/SignInOutcome.h"
#include "tests/support/GameHarness.h"

namespace {

using sdk::SignInOutcome;

// Gives each test a new harness and creates the wrappers on demand. A test can therefore script
// the platform's answer first, then create the wrapper, and let its start run on the next step.
class SignInWrappers : public ::testing::Test {
 protected:
  // Creates a new object on each call rather than finding the existing one. Calling it twice is
  // how a second copy is made.
  GPGSManager* Games() { return engine::GameObject::Create("GPGSManager")->AddComponent<GPGSManager>(); }
  SIWAManager* Account() { return engine::GameObject::Create("SIWAManager")->AddComponent<SIWAManager>(); }
  test::GameHarness game;
};

// Login does not start a second platform request while one is running. It parks the callback, and
// a later Login replaces the parked one, so the first callback is not called at all.
TEST_F(SignInWrappers, GamesLoginAskedDuringTheStartAuthenticationWaitsForItAndTheLatestWins) {
  sdk::GamesSignIn::Script().Push("authenticate", SignInOutcome::Late(3));
  GPGSManager* games = Games();
  game.Step();  // Start: the authentication runs
  // Makes sure the authentication is still pending; otherwise the logins below would be answered
  // at once and the parking would go untested.
  ASSERT_TRUE(games->DoAuthenticate);
  std::vector<std::string> answers;
  games->Login([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); });
  games->Login([&](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); });
  game.Steps(2);
  EXPECT_TRUE(answers.empty());
  game.Steps(3);
  EXPECT_EQ(answers, std::vector<std::string>{"second true"});
  EXPECT_TRUE(games->IsLoggedIn);
  EXPECT_TRUE(games->IsAutoLogin()) << "the flag takes the parked login's result";
  EXPECT_EQ(sdk::GamesSignIn::AuthenticateCount(), 1);

  // A second login after success answers at once, without the platform.
  bool again = false;
  games->Login([&](bool ok) { again = ok; });
  EXPECT_TRUE(again);
  EXPECT_EQ(sdk::GamesSignIn::AuthenticateCount(), 1);
  EXPECT_FALSE(games->Token().empty());
  // A token is tied to the provider it was issued for and to its exact text. Verify gives back the
  // player for the right pair and nullopt when either part differs.
  EXPECT_EQ(sdk::SignInLedger::Verify("Google", games->Token()), sdk::GamesSignIn::Player());
  EXPECT_EQ(sdk::SignInLedger::Verify("Apple", games->Token()), std::nullopt) << "another provider's token";
  EXPECT_EQ(sdk::SignInLedger::Verify("Google", games->Token() + "0"), std::nullopt) << "a forged token";

  games->Logout();
  EXPECT_FALSE(games->IsLoggedIn);
  EXPECT_FALSE(games->IsAutoLogin());
}

// Covers the three ways a login can fail. Each must answer false and leave both the login state
// and the stored automatic login flag cleared.
TEST_F(SignInWrappers, GamesLoginThatThrowsOrIsRefusedClearsTheFlags) {
  GPGSManager* games = Games();
  // Lets the authentication made at start finish first. Logout then undoes its success, so that
  // the logins below really go to the platform instead of being answered at once.
  game.Steps(2);
  games->Logout();
  // Sets the stored flag by hand, so that the first failing login has something to clear.
  engine::CheckedPrefs::SetInt("GPGSAutoLogin", 1);
  struct Case {
    sdk::ScriptedOutcome outcome;
    const char* line;
  };
  // The first element names Case so that the list's type can be deduced. An empty line means that
  // no log text is checked for that outcome.
  for (const Case& c : {Case{SignInOutcome::Throw("no services"), "GPGS login error no services"},
                        {SignInOutcome::Refuse(), ""}, {SignInOutcome::Cancel(), ""}}) {
    sdk::GamesSignIn::Script().Push("authenticate", c.outcome);
    std::optional<bool> answer;
    games->Login([&](bool ok) { answer = ok; });
    game.Step();
    EXPECT_EQ(answer, false) << c.line;
    EXPECT_FALSE(games->IsLoggedIn);
    EXPECT_FALSE(games->IsAutoLogin());
    if (*c.line) {
      EXPECT_TRUE(game.Logged(c.line));
    }
  }
  // Asking for a token while signed out gives an empty string and writes the log line checked
  // below.
  EXPECT_EQ(games->Token(), "");
  EXPECT_TRUE(game.Logged("GPGS user is not connected"));
}

// The first wrapper of each kind stays the instance, and the later copy goes away without calling
// the platform. Support is switched on first, because an unsupported account wrapper would remove
// itself and leave nothing to count.
TEST_F(SignInWrappers, OneOfEachAfterASoftRestartsSecondCopy) {
  sdk::OsAccountSignIn::SetSupported(true);
  GPGSManager* games = Games();
  SIWAManager* account = Account();
  Games();
  Account();
  game.Steps(2);
  EXPECT_EQ(engine::CountObjectsOfType<GPGSManager>(true), 1u);
  EXPECT_EQ(engine::CountObjectsOfType<SIWAManager>(true), 1u);
  EXPECT_EQ(GPGSManager::Instance(), games);
  EXPECT_EQ(SIWAManager::Instance(), account);
  EXPECT_EQ(sdk::GamesSignIn::AuthenticateCount(), 1) << "the copy never authenticated";
}

TEST_F(SignInWrappers, WithoutThePlatformsSignInTheAccountWrapperIsAbsent) {
  // Held by a Ref because the wrapper destroys itself during the step. The Ref then tests as
  // false, where a plain pointer would dangle.
  engine::Ref<SIWAManager> account(Account());
  // Before it starts it has no sign-in manager, and answers false.
  std::optional<bool> answer;
  account->CheckCreditialStateDoneConfirm([&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  game.Step();
  EXPECT_EQ(SIWAManager::Instance(), nullptr);
  EXPECT_FALSE(account) << "it removed itself";
}

// Follows one account through a login, a restart, a failed check and a revoked credential. The
// stored token and id outlive the wrapper, and the next wrapper's check at start relies on them.
TEST_F(SignInWrappers, AccountLoginStoresTheTokenAndIdAndTheCheckAtStartSeesThem) {
  sdk::OsAccountSignIn::SetSupported(true);
  SIWAManager* account = Account();
  game.Step();
  std::optional<bool> answer;
  account->Login([&](bool ok) { answer = ok; });
  // The platform receives the hashed nonce, while the wrapper keeps the raw value it was made
  // from. It can be read before the next step because Login sends the request at once.
  EXPECT_EQ(sdk::OsAccountSignIn::LastNonce(), account->Nonce);
  EXPECT_EQ(account->Nonce, SIWAManager::GenerateNonce(account->RawNonce));
  game.Step();
  ASSERT_EQ(answer, true);
  EXPECT_EQ(sdk::SecureStorage::Get("SIWATOKEN"), account->Token());
  EXPECT_EQ(engine::CheckedPrefs::GetString("SIWAUSERID"), sdk::OsAccountSignIn::User());
  EXPECT_EQ(sdk::SignInLedger::Verify("Apple", account->Token()), sdk::OsAccountSignIn::User());

  // The next start: the check runs, and a request made meanwhile waits for it.
  engine::Destroy(account->gameObject());
  game.Step();
  // The late answer must be queued before the new wrapper starts, since its start is what uses it.
  // This keeps the check open long enough for a request to be parked.
  sdk::OsAccountSignIn::Script().Push("credentialState", SignInOutcome::Late(2));
  SIWAManager* next = Account();
  game.Step();
  ASSERT_TRUE(next->DoCheckCredentialState);
  std::optional<bool> confirmed;
  next->CheckCreditialStateDoneConfirm([&](bool ok) { confirmed = ok; });
  EXPECT_FALSE(confirmed);
  game.Steps(3);
  EXPECT_EQ(confirmed, true);
  EXPECT_TRUE(next->IsAutoLoggedIn);

  // An error answers false and leaves the stored values; a revoked credential clears them.
  sdk::OsAccountSignIn::Script().Push("credentialState", SignInOutcome::Refuse());
  next->CheckCredentialState();
  game.Step();
  EXPECT_FALSE(next->IsAutoLoggedIn);
  EXPECT_TRUE(game.Logged("Error while trying to get credential state "));
  EXPECT_FALSE(next->Token().empty());
  // Copied before the credential is revoked, because the next check empties the wrapper's own
  // token and the old one is still needed for Verify.
  const std::string token = next->Token();
  sdk::OsAccountSignIn::RevokeUser();
  next->CheckCredentialState();
  game.Step();
  EXPECT_EQ(next->Token(), "");
  EXPECT_EQ(next->ID(), "");
  EXPECT_EQ(sdk::SignInLedger::Verify("Apple", token), std::nullopt) << "the backend refuses a revoked token";
}

// One wrapper goes through all three failures in turn. None of them may store a token or leave the
// wrapper unable to try again.
TEST_F(SignInWrappers, AccountLoginFailuresAnswerFalse) {
  sdk::OsAccountSignIn::SetSupported(true);
  SIWAManager* account = Account();
  game.Step();
  for (const auto& outcome : {SignInOutcome::Refuse(), SignInOutcome::Cancel(), SignInOutcome::Throw()}) {
    sdk::OsAccountSignIn::Script().Push("login", outcome);
    std::optional<bool> answer;
    account->Login([&](bool ok) { answer = ok; });
    game.Step();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(account->IsLoggedIn);
    EXPECT_EQ(account->Token(), "");
  }
}

TEST_F(SignInWrappers, NonceIsTheSha256HexOfAFreshGuid) {
  // The expected text is the well-known SHA-256 digest of "abc", so this pins the algorithm and
  // the lower-case hex form.
  EXPECT_EQ(SIWAManager::GenerateNonce("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string raw = SIWAManager::NewGuid();
  // A GUID in text form has 32 hex digits and four dashes, 36 characters in groups of 8, 4, 4, 4
  // and 12, which puts the dashes at 8, 13, 18 and 23.
  ASSERT_EQ(raw.size(), 36u);
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(raw[i], '-');
  EXPECT_NE(SIWAManager::NewGuid(), raw);
  const std::string nonce = SIWAManager::GenerateNonce(raw);
  // SHA-256 gives 32 bytes, written as two hex digits each. The same raw value must always give
  // the same nonce.
  EXPECT_EQ(nonce.size(), 64u);
  EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(SIWAManager::GenerateNonce(raw), nonce);
}

}  // namespace
