// The sign-in state the program keeps in its data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "sdk/signin/SecureStorage.h"
#include "sdk/signin/SignInLedger.h"
#include "tests/support/TempFolder.h"

namespace {

using sdk::SignInLedger;

// The destructor body runs before the members are destroyed, so the ledger lets go of its state
// while the temporary folder still exists.
class SignInLedgerFile : public ::testing::Test {
 protected:
  ~SignInLedgerFile() override { SignInLedger::ResetForTests(); }
  testing_support::TempFolder folder;
};

TEST_F(SignInLedgerFile, TokensAndStorageSurviveARestartAndRevocationToo) {
  SignInLedger::Open(folder.File("signin.json"));
  const std::string kept = SignInLedger::Issue("Google", "p1");
  const std::string revoked = SignInLedger::Issue("Apple", "u1");
  // The third argument makes a token that is refused later, although it has the same provider and
  // account as the kept one.
  const std::string expired = SignInLedger::Issue("Google", "p1", true);
  sdk::SecureStorage::Set("SIWATOKEN", revoked);
  // Revoking acts on the account's tokens issued so far; the Issue at the end of this test shows
  // that it does not bar the account itself.
  SignInLedger::RevokeAccount("Apple", "u1");

  SignInLedger::ResetForTests();  // the process ends
  EXPECT_EQ(SignInLedger::Verify("Google", kept), std::nullopt) << "in memory nothing is kept";
  SignInLedger::Open(folder.File("signin.json"));
  EXPECT_EQ(SignInLedger::Verify("Google", kept), "p1");
  EXPECT_EQ(SignInLedger::Verify("Apple", revoked), std::nullopt);
  EXPECT_EQ(SignInLedger::Verify("Google", expired), std::nullopt);
  // Storage and ledger are independent: the revoked token is still stored as text even though
  // Verify refuses it.
  EXPECT_EQ(sdk::SecureStorage::Get("SIWATOKEN"), revoked);
  // A new sign-in of the revoked account gets a token that works.
  EXPECT_EQ(SignInLedger::Verify("Apple", SignInLedger::Issue("Apple", "u1")), "u1");
}

TEST_F(SignInLedgerFile, AnUnreadableFileStartsSignedOut) {
  std::ofstream(folder.File("signin.json")) << "{\"tokens\": [broken";
  SignInLedger::Open(folder.File("signin.json"));
  // A key with no stored value reads as an empty string, so the broken file has left nothing
  // behind.
  EXPECT_EQ(sdk::SecureStorage::Get("SIWATOKEN"), "");
  const std::string token = SignInLedger::Issue("Facebook", "f1");
  SignInLedger::Open(folder.File("signin.json"));
  EXPECT_EQ(SignInLedger::Verify("Facebook", token), "f1") << "the next write replaced the broken file";
}

}  // namespace
