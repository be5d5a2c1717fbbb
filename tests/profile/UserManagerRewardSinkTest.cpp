/*
 * Credits rewards through UserManager::AddItemForRewardType and checks where they end up: in
 * fields of the User, in the pet list of PetManager, in the analytics lines or as a pet walking in
 * the scene. The first test drives one table of cases through the same steps, with a new player
 * for each. The second follows side effects, which depend on the objects made so far and on the
 * last flag of the call. The last test calls the sink before NewPlayer, so there is no profile to
 * credit.
 */
#include <gtest/gtest.h>

#include "house/MainUIManager.h"
#include "pets/PetManager.h"
#include "pets/PetAI.h"
#include "pets/QuillbitGenerator.h"
#include "platform/AnalyticsManager.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/profile/HubFixture.h"

namespace profile_test {
namespace {

using RewardSinkTest = HubTest;

// One row of the table: credit `amount` of `type`, then compare what `read` returns with
// `expected`. `expected` is the balance afterwards, not the amount: a new player holds 100 upgrade
// currency, so a reward of 30 must read 130. `read` is a plain function pointer, so its lambdas
// can't capture anything.
struct RewardCase {
  RewardType type;
  int amount;
  int (*read)(const User&);  // what the reward credits, read back
  int expected;
};

TEST_F(RewardSinkTest, EveryRewardTypeCreditsItsOwnValue) {
  const RewardCase cases[] = {
      {RewardType::Currency_Cash, 30, [](const User& u) { return u.cashCurrency; }, 30},
      {RewardType::Currency_Upgrade, 30, [](const User& u) { return u.upgradeCurrency; }, 130},
      // Rewards may charge energies past their maximum.
      {RewardType::Currency_GamePlay, 3, [](const User& u) { return u.gamePlayCurrency; }, 8},
      {RewardType::Item_NotBreak, 2, [](const User& u) { return u.item_NotBreak_count; }, 2},
      {RewardType::Item_DoubleUpgradeCurrency, 2, [](const User& u) { return u.item_DoubleUpgradeCurrency_count; }, 2},
      {RewardType::Item_ImmediatelyCreate, 2, [](const User& u) { return u.item_ImmediatelyCreate_count; }, 2},
      {RewardType::Item_AddCustomer, 2, [](const User& u) { return u.item_AddCustomer_count; }, 2},
      {RewardType::Item_AddTime, 2, [](const User& u) { return u.item_AddTime_count; }, 2},
      {RewardType::Item_CureAll, 2, [](const User& u) { return u.item_CureAll_count; }, 2},
      {RewardType::Item_CureOne, 2, [](const User& u) { return u.item_CureOne_count; }, 2},
      {RewardType::Buff_InfinityGamePlayCurrency, 900, [](const User& u) { return u.RemainTime_InfinityGamePlayCurrency(); },
       900},
      {RewardType::pet, 7, [](const User&) { return PetManager::Pets.back()->Index; }, 7},
      {RewardType::StoryCurrency, 4, [](const User& u) { return u.storyCurrency; }, 4},
      {RewardType::Currency_Decoration, 40, [](const User& u) { return u.decorationCurrency; }, 40},
      {RewardType::Currency_RankCash, 5, [](const User& u) { return u.rankCurrency; }, 5},
      {RewardType::Currency_PetAction, 2, [](const User& u) { return u.petActionCurrency; }, 6},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The key is deleted for each case, so finding it again below shows that this credit was
    // saved, not an earlier one.
    engine::Prefs::DeleteKey("User1");
    PetManager::Pets.clear();
    // Pet 0 is already in the list, so the pet case reads 7 from `back()` only if the rewarded pet
    // was added behind it.
    PetManager::Create(0, true);
    User& user = NewPlayer();
    UserManager::AddItemForRewardType(c.type, c.amount, "reward", "mission", true, true);
    EXPECT_EQ(c.read(user), c.expected);
    EXPECT_TRUE(engine::Prefs::HasKey("User1"));
  }
}

TEST_F(RewardSinkTest, BoosterRewardsReportTheirSourceAndVisibleCreditsAnnounce) {
  User& user = NewPlayer();
  test::ReadyAnalytics(Make<AnalyticsManager>("Analytics"));
  std::vector<int> announced;
  user.OnUpdateCashCurrency.Add([&](int value) { announced.push_back(value); });
  UserManager::AddItemForRewardType(RewardType::Item_AddCustomer, 10, "reward", "sectionAllClear", true, true);
  // The analytics line carries its own item name, AddPets for Item_AddCustomer, followed by the
  // amount and the two source strings of the call.
  EXPECT_EQ(test::AnalyticsLines(), std::vector<std::string>{"Resource source AddPets 10 reward sectionAllClear"});
  UserManager::AddItemForRewardType(RewardType::Currency_Cash, 5, "reward", "daily_reward", true, false);
  UserManager::AddItemForRewardType(RewardType::Currency_Cash, 5, "reward", "roulette", true, true);
  // The first credit passes false as its last flag and stays silent. The second announces the new
  // balance, 5 + 5 = 10, not the amount added.
  EXPECT_EQ(announced, std::vector<int>{10});
  // Only the lobby lets a rewarded pet walk in at once.
  Make<QuillbitGenerator>("Generator");
  UserManager::AddItemForRewardType(RewardType::pet, 3, "", "", true, true);
  EXPECT_EQ(engine::FindObjectOfType<PetAI>(), nullptr);
  Make<MainUIManager>("MainUI");
  UserManager::AddItemForRewardType(RewardType::pet, 4, "", "", true, true);
  const auto walking = engine::FindObjectsOfType<PetAI>();
  // Exactly one pet walks: pet 3, rewarded before the lobby existed, is not brought in later.
  ASSERT_EQ(walking.size(), 1u);
  EXPECT_EQ(walking[0]->GetMyPet()->Index, 4);
}

TEST_F(RewardSinkTest, WithoutAProfileNothingIsCredited) {
  UserManager::AddItemForRewardType(RewardType::pet, 3, "", "", true, true);
  UserManager::AddItemForRewardType(RewardType::Currency_Cash, 3, "", "", true, true);
  // Pets are kept outside the User, so the missing profile has to stop this credit as well.
  EXPECT_TRUE(PetManager::Pets.empty());
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

}  // namespace
}  // namespace profile_test
