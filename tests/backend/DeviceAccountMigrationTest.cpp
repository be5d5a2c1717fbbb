// The device password moved from the earlier form (the SHA-256 hex of the device id) to the sealed
// one, without losing or doubling an account.
#include <gtest/gtest.h>

#include "engine/Crypto.h"
#include "sdk/backend/BackendCall.h"
#include "tests/backend/LoginFixture.h"

namespace {

using sdk::ScriptedOutcome;

class DeviceAccountMigration : public ::testing::Test, public test::LoginFixture {
 protected:
  static std::string OldPassword() { return engine::Crypto::Sha256Hex(DeviceId()); }
  // A login from elsewhere with the device id and a password: the account's inDate, or "" when refused.
  std::string LoginWith(const std::string& password) {
    sdk::InProcessTransport transport(service());
    sdk::BackendClient probe(transport);
    probe.Initialize();
    std::string account;
    probe.CustomLogin(DeviceId(), password, [&](const sdk::BackendResult& result) {
      if (result.isSuccess) account = engine::json::GetString(result.body, "inDate");
    });
    probe.Poll();
    return account;
  }
  std::size_t Accounts() { return service().ListAccounts().size(); }
  // An account as the earlier build made it.
  std::string OldAccount() {
    sdk::InProcessTransport transport(service());
    sdk::BackendClient maker(transport);
    maker.Initialize();
    return engine::json::GetString(maker.CustomSignUp(DeviceId(), OldPassword()).body, "inDate");
  }
  // A fresh start of the game on the same service: the manager's start-up login again.
  void StartAgain() {
    completions = 0;
    Start();
    ASSERT_TRUE(Settle());
  }
};

TEST_F(DeviceAccountMigration, AnOldFormAccountSignsInAsItselfAndMovesToTheSealedPassword) {
  const std::string account = OldAccount();
  ASSERT_FALSE(account.empty());
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::Custom);
  EXPECT_EQ(Accounts(), 1u) << "no second account for the device";
  EXPECT_EQ(LoginWith(DevicePassword()), account) << "the same account, now with the sealed password";
  EXPECT_EQ(LoginWith(OldPassword()), "") << "the old form is no longer accepted";
  ASSERT_TRUE(game.Logged("device account moved to the sealed password"));
  for (const auto& line : game.Logs())
    for (const std::string& secret : {DeviceId(), OldPassword(), DevicePassword()})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;

  // Later starts log in at the first try: one login request, no retry.
  client().Script().Push(sdk::BackendCall::CustomLogin, ScriptedOutcome::Answer(), 2);
  StartAgain();
  EXPECT_EQ(client().Script().Pending(sdk::BackendCall::CustomLogin), 1u);
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::Custom);
  EXPECT_EQ(Accounts(), 1u);
}

TEST_F(DeviceAccountMigration, AFailedChangeKeepsTheOldFormAndIsTriedAgainAtTheNextStart) {
  const std::string account = OldAccount();
  client().Script().Push(sdk::BackendCall::ChangePassword, ScriptedOutcome::ErrorStatus("500"));
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::Custom) << "the login itself succeeded";
  EXPECT_EQ(LoginWith(OldPassword()), account);
  EXPECT_EQ(LoginWith(DevicePassword()), "");

  StartAgain();
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::Custom);
  EXPECT_EQ(LoginWith(DevicePassword()), account);
  EXPECT_EQ(LoginWith(OldPassword()), "");
  EXPECT_EQ(Accounts(), 1u);
}

TEST_F(DeviceAccountMigration, ANewDeviceSignsUpWithTheSealedPasswordDirectly) {
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::Custom);
  EXPECT_EQ(Accounts(), 1u);
  EXPECT_FALSE(LoginWith(DevicePassword()).empty());
  EXPECT_EQ(LoginWith(OldPassword()), "");
  StartAgain();
  EXPECT_EQ(Accounts(), 1u);
}

TEST_F(DeviceAccountMigration, WrongCredentialsOnBothFormsEndWithoutAnAccount) {
  // Someone else's account under this id (neither form fits): refused, no change, no new account.
  sdk::InProcessTransport transport(service());
  sdk::BackendClient maker(transport);
  maker.Initialize();
  maker.CustomSignUp(DeviceId(), "another password");
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(manager->loginState, BackendManager::LoginState::None);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Accounts(), 1u);
  EXPECT_TRUE(game.Logged("커스텀 로그인 실패: "));
}

}  // namespace
