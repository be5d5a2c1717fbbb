/*
 * Exercises adding to and spending currencies through UserManager's static calls, with and without
 * a player. A table of lambdas lets one loop run the same steps over four currencies, while the
 * announcement of cash gets a test of its own. Spends report through a callback taking a bool, so
 * the tests watch both that answer and the user's balance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/profile/HubFixture.h"

namespace profile_test {
namespace {

using CurrencyTest = HubTest;

struct PlainSpend {
  const char* name;
  int User::*balance;
  void (*add)(int);
  void (*use)(int, UserManager::UseCallback);
};

const PlainSpend kSpends[] = {
    {"gold", &User::upgradeCurrency, [](int n) { UserManager::AddUpgradeCurrency(n, true); },
     [](int n, UserManager::UseCallback cb) { UserManager::UseUpgradeCurrency(n, cb, true); }},
    {"stars", &User::storyCurrency, [](int n) { UserManager::AddStoryCurrency(n, true); },
     [](int n, UserManager::UseCallback cb) { UserManager::UseStoryCurrency(n, cb, true); }},
    {"rank cash", &User::rankCurrency, [](int n) { UserManager::AddRankCurrency(n, true); },
     [](int n, UserManager::UseCallback cb) { UserManager::UseRankCurrency(n, cb, true); }},
    {"keys", &User::keyCurrency, [](int n) { UserManager::AddKeyCurrency(n, true); },
     [](int n, UserManager::UseCallback cb) { UserManager::UseKeyCurrency(n, cb); }},
};

TEST_F(CurrencyTest, PlainSpendsTakeExactlyTheBalanceButNotOneMore) {
  for (const PlainSpend& s : kSpends) {
    SCOPED_TRACE(s.name);
    User& user = NewPlayer();
    user.*s.balance = 0;
    s.add(20);
    // An optional tells a refused spend (false) from a callback that did not run (empty), and
    // shows that the answer arrives before use returns.
    std::optional<bool> answer;
    s.use(21, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(user.*s.balance, 20);
    // The refused 21 left the 20 untouched, so this spend sits exactly on the limit.
    s.use(20, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(user.*s.balance, 0);
  }
}

TEST_F(CurrencyTest, WithoutAProfileNothingChangesAndNoSpendAnswers) {
  bool called = false;
  // The argument is ignored on purpose: an answer of true or false would both set the flag.
  const auto heard = [&](bool) { called = true; };
  for (const PlainSpend& s : kSpends) {
    s.add(5);
    s.use(1, heard);
  }
  UserManager::AddCashCurrency(5, true);
  UserManager::AddDecorationCurrency(5, true);
  UserManager::AddGamePlayCurrency(5, true);
  UserManager::UseGamePlayCurrency(1, heard);
  UserManager::AddPetActionCurrency(5, true);
  UserManager::UsePetActionCurrency(1, heard);
  UserManager::UseBothUpgradeCurrencyAndCashCurrency(1, 1, heard);
  UserManager::SetInfinityGamePlayCurrency(60);
  UserManager::UpdateCashCurrency();
  EXPECT_FALSE(called);
  EXPECT_FALSE(UserManager::user);
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

TEST_F(CurrencyTest, AnUpdateReannouncesWithoutChanging) {
  User& user = NewPlayer();
  user.cashCurrency = 40;
  std::vector<int> heard;
  user.OnUpdateCashCurrency.Add([&](int value) { heard.push_back(value); });
  // With false the balance goes from 40 to 50 in silence; the update call alone announces, so 50
  // is heard once.
  UserManager::AddCashCurrency(10, false);
  UserManager::UpdateCashCurrency();
  EXPECT_EQ(heard, std::vector<int>{50});
  EXPECT_EQ(user.cashCurrency, 50);
}

}  // namespace
}  // namespace profile_test
