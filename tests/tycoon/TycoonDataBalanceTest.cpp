/*
 * Checks the tycoon's balance numbers by calling the static lookups of TycoonCV and comparing them
 * with fixed tables. Many lookups take their input from shared state, such as the player's
 * records, booster flags, the entered game type or the bonus mode, so the tests set that state
 * first and then ask. Station values come from small tables written into the fixture's temporary
 * resource root, while the text checks switch to the shipped resources. The fixture resets the
 * user, the loaded station data and its booster flags around each test; other static settings are
 * left to the tests.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "shell/Localization.h"
#include "shop/QuillbitEventManager.h"
#include "tests/tycoon/TycoonDataFixture.h"

namespace tycoon_test {
namespace {

using T = TycoonObjectType;
using I = TycoonItemType;
using R = RewardType;

class TycoonDataBalanceTest : public TycoonDataTest {};

// The first seven sections have their own rewards. From section 7 the row is 7 + (section - 7) %
// 4: section 13 gives 6 % 4 = 2, the same reward as section 9, ten of AddTime.
TEST_F(TycoonDataBalanceTest, SectionRewardsRepeatInFoursFromSectionSeven) {
  const std::pair<R, int> expected[] = {
      {R::Currency_Cash, 200},         {R::Item_ImmediatelyCreate, 10}, {R::Item_AddTime, 10},
      {R::Item_AddCustomer, 10},       {R::Item_CureAll, 10},           {R::Item_DoubleUpgradeCurrency, 10},
      {R::Item_NotBreak, 10},          {R::Currency_Cash, 200},         {R::Item_ImmediatelyCreate, 10},
      {R::Item_AddTime, 10},           {R::Item_AddCustomer, 10},       {R::Currency_Cash, 200},
      {R::Item_ImmediatelyCreate, 10}, {R::Item_AddTime, 10},           {R::Item_AddCustomer, 10},
      {R::Currency_Cash, 200}};
  for (int section = 0; section < 16; ++section)
    EXPECT_EQ(TycoonCV::SectionClearReward(section), EffectListItem(expected[section].first, expected[section].second))
        << section;
  // A negative section falls back to a single unit of cash.
  EXPECT_EQ(TycoonCV::SectionClearReward(-1), EffectListItem(R::Currency_Cash, 1));
}

TEST_F(TycoonDataBalanceTest, GoldShortfallInJewelsRoundsHalvesToEvenAndIsAtLeastOne) {
  User& user = Player();
  // 45 and 55 missing gold are 4.5 and 5.5 jewels.
  const std::pair<int, int> cases[] = {{1000, 1}, {955, 5}, {975, 3}, {958, 4}, {948, 6}, {1003, 1}, {0, 100}};
  for (const auto& [gold, jewels] : cases) {
    user.upgradeCurrency = gold;
    EXPECT_EQ(TycoonCV::TycoonUpgradePriceToCash(1003), jewels) << gold;
  }
}

// Levels count from 0, so level 4 reads the fifth column. A negative level stands for the player's
// own, here 1, and a level past the last column or a station without a line gives 0.
TEST_F(TycoonDataBalanceTest, StationValuesByLevelAndBooster) {
  WriteTable("Amount", "COOK_meatCreator,1,2,3,4,5");
  WriteTable("Time", "COOK_meatCreator,9,8,7,6,5");
  // The text opens with a UTF-8 byte order mark, which must not become part of the first station's
  // name. The literal is split after it because C is a hex digit and would otherwise be read into
  // the \xBF escape.
  WriteTable("Score", "\xEF\xBB\xBF" "COOK_meat,10,20,30,40,50\nCOOK_meat,1,1,1,1,1\n");
  Player({{0, 0}}, {{T::COOK_meatCreator, 1}, {T::COOK_meat, 1}});

  EXPECT_EQ(TycoonCV::ObjectCreateAmount(T::COOK_meatCreator, 4), 5);
  EXPECT_EQ(TycoonCV::ObjectCreateAmount(T::COOK_meatCreator, -1), 2);  // the player's level
  EXPECT_EQ(TycoonCV::ObjectCreateAmount(T::COOK_meatCreator, 5), 0);
  EXPECT_EQ(TycoonCV::ObjectCreateAmount(T::COOK_oven, 0), 0);
  EXPECT_FLOAT_EQ(TycoonCV::ObjectCreateTime(T::COOK_meatCreator, -3), 8);
  // A repeated station keeps its first line, and says so.
  EXPECT_EQ(TycoonCV::ObjectRelayUpgradeCurrencyValue(T::COOK_meat, -1), 20);
  EXPECT_EQ(CountLogs("COOK_meat is named again"), 1);

  TycoonGameInformation::IsUseImmediatelyCreateItem = true;
  TycoonGameInformation::IsUseDoubleMoneyItem = true;
  // The booster overrides the table, which would give 5 at this level.
  EXPECT_FLOAT_EQ(TycoonCV::ObjectCreateTime(T::COOK_meatCreator, 4), 0);
  EXPECT_FLOAT_EQ(TycoonCV::GardenPartyGameChickenGarnish1CreatedTime(), 0);
  // The fifth column is 50, doubled by the money booster.
  EXPECT_EQ(TycoonCV::ObjectRelayUpgradeCurrencyValue(T::COOK_meat, 4), 100);
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  EXPECT_FLOAT_EQ(TycoonCV::GardenPartyGameChickenGarnish1CreatedTime(), 4);

  // In a bonus stage the bowl-placing stations run at their top level.
  StaticSetting::IsEnterBonusMode = true;
  // The answer is the third column, not the fifth: this station's top level is 2. The player's own
  // level 1 would have given 2.
  EXPECT_EQ(TycoonCV::ObjectCreateAmount(T::COOK_meatCreator, -1), 3);
  // The fixture's Reset does not touch this flag, so it is put back by hand to keep later tests
  // out of bonus mode.
  StaticSetting::IsEnterBonusMode = false;
}

// The same level can lead to different pictures: level 3 is picture 1 for the meat but 3 for the
// waffle. The stations' place in the upgrade screen depends on the type alone, and the plain
// ingredients and None give 0.
TEST_F(TycoonDataBalanceTest, StationLookups) {
  Player({{0, 0}}, {{T::COOK_meat, 3}, {T::DESSERT_waffle, 3}, {T::REPAIR_basket, 2}, {T::PLANT_small_flowerpot, 4}});
  EXPECT_EQ(TycoonCV::UpgradeItemSpriteIndex(T::COOK_meat), 1);
  EXPECT_EQ(TycoonCV::UpgradeItemSpriteIndex(T::DESSERT_waffle), 3);
  EXPECT_EQ(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_basket), 2);  // three levels: one picture each
  EXPECT_EQ(TycoonCV::UpgradeItemSpriteIndex(T::PLANT_small_flowerpot), 2);

  const std::pair<T, int> rows[] = {{T::REPAIR_woodCreator, 3}, {T::GARDENPARTY_cakeCreator, 3}, {T::REPAIR_mixer, 1},
                                    {T::DESSERT_coffeeCreator, 1}, {T::REPAIR_basket, 2}, {T::GARDENPARTY_shrimp_bowl_place, 2},
                                    {T::REPAIR_wood, 0}, {T::GARDENPARTY_cake, 0}, {T::None, 0}};
  for (const auto& [type, index] : rows) EXPECT_EQ(TycoonCV::UpgradeUIIndex(type), index) << static_cast<int>(type);

  EXPECT_FLOAT_EQ(TycoonCV::GetOverTime(T::REPAIR_woodCreator), 18);
  EXPECT_FLOAT_EQ(TycoonCV::GetOverTime(T::PLANT_water_creator), 10);
  EXPECT_FLOAT_EQ(TycoonCV::GetOverTime(T::DESSERT_pancakeCreator), 12);
  EXPECT_FLOAT_EQ(TycoonCV::GetOverTime(T::GARDENPARTY_chickenCreator), 18);
  EXPECT_FLOAT_EQ(TycoonCV::GetOverTime(T::GARDENPARTY_drinkCreator), 0);
}

TEST_F(TycoonDataBalanceTest, ScenesPitchCombos) {
  const std::tuple<TycoonGameType, int, float> chapters[] = {
      {TycoonGameType::FixGame, 4, 1.25f},     {TycoonGameType::CookGame, 5, 1.2f},
      {TycoonGameType::PlantsGame, 6, 1.2f},   {TycoonGameType::DessertGame, 9, 1.2f},
      {TycoonGameType::SeafoodGame, 10, 1.2f}, {TycoonGameType::GardenPartyGame, 11, 1.2f},
      {TycoonGameType::None, 0, 0.0f}};
  for (const auto& [type, scene, pitch] : chapters) {
    // Both lookups take no argument and read the entered game type, so it is set before they are
    // asked.
    StaticSetting::EnteredGameType = type;
    EXPECT_EQ(TycoonCV::GameSceneIndex(), scene);
    EXPECT_FLOAT_EQ(TycoonCV::GameTypeOfFrenzyPitch(), pitch);
  }
  // Indexed by the combo count: 2, 3 and 4 pay 5, 10 and 15 gold, while shorter and longer combos
  // pay nothing.
  const int gold[] = {0, 0, 5, 10, 15, 0, 0};
  for (int combo = 0; combo <= 6; ++combo) EXPECT_EQ(TycoonCV::ComboToGold(combo), gold[combo]) << combo;

  // The colour moves from low to high in a straight line and is full at 20. A combo of 10 is
  // halfway, so green is 0.2 + 0.4 / 2 = 0.4, and 40 must not run past high.
  const engine::Color low(0, 0.2f, 1, 1), high(1, 0.6f, 0, 0);
  EXPECT_EQ(TycoonCV::GetComboFontColor(low, high, 0), low);
  const engine::Color half = TycoonCV::GetComboFontColor(low, high, 10);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.g, 0.4f);
  EXPECT_FLOAT_EQ(half.b, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);
  EXPECT_EQ(TycoonCV::GetComboFontColor(low, high, 40), high);
}

TEST_F(TycoonDataBalanceTest, ChickenGarnishes) {
  // Pairs on both sides of a step pin the stage index where a level begins: 164, 171, 178 and 224.
  const std::pair<int, int> levels[] = {{0, 0},   {163, 0}, {164, 1}, {170, 1}, {171, 2},
                                        {177, 2}, {178, 3}, {223, 3}, {224, 4}, {239, 4}};
  for (const auto& [stage, level] : levels) EXPECT_EQ(TycoonCV::GetChickenGarnishLevel(stage), level) << stage;

  // The count is random in general, so level 0 is drawn repeatedly to show that it gives one
  // garnish. Levels outside the table give 0.
  for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(TycoonCV::GetLevelOfChickenRandomGarnishCount(0), 1);
  EXPECT_EQ(TycoonCV::GetLevelOfChickenRandomGarnishCount(5), 0);
  EXPECT_EQ(TycoonCV::GetLevelOfChickenRandomGarnishCount(-1), 0);
  // Level 2 chances 0.2, 0.3, 0.5: the draw falls into the first column whose running sum reaches it.
  engine::Random::ScriptFloats({0.0f, 0.2f, 0.21f, 0.5f, 0.51f, 1.0f});
  for (int expected : {1, 1, 2, 2, 3, 3}) EXPECT_EQ(TycoonCV::GetLevelOfChickenRandomGarnishCount(2), expected);

  // Under the fixed seed the counts of level 4 spread over all five.
  engine::Random::ResetForTests();
  // Six places let the count be used directly as the index. Place 0 catches a draw that matched no
  // column.
  std::array<int, 6> seen{};
  for (int draw = 0; draw < 400; ++draw) ++seen[static_cast<std::size_t>(TycoonCV::GetLevelOfChickenRandomGarnishCount(4))];
  EXPECT_EQ(seen[0], 0);
  for (int count = 1; count <= 5; ++count) EXPECT_GT(seen[static_cast<std::size_t>(count)], 10) << count;
  // The chances at level 4 favour five garnishes over one, so a draw that ignored the weights
  // would be likely to show here.
  EXPECT_GT(seen[5], seen[1]);
}

TEST_F(TycoonDataBalanceTest, BoostersTextsPricesAndUnlocks) {
  engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR);  // the shipped languages
  for (int type = 0; type <= 6; ++type) {
    const auto item = static_cast<I>(type);
    for (const std::string& text : {TycoonCV::ItemName(item), TycoonCV::ItemDescription(item), TycoonCV::ItemPackName(item)}) {
      EXPECT_FALSE(text.empty());
      // The text keys begin with this word, so finding it means a key was shown in place of its
      // translation.
      EXPECT_EQ(text.find("TycoonItem"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(TycoonCV::ItemName(I::AddTime), Localization::Get("TycoonItemName4"));

  const std::pair<I, int> prices[] = {{I::NotBreak, 100}, {I::DoubleUpgradeCurrency, 150}, {I::ImmediatelyCreate, 200},
                                      {I::AddCustomer, 200}, {I::AddTime, 200},            {I::CureAll, 200},
                                      {I::CureOne, 0},       {static_cast<I>(9), 0}};
  // CureOne has no price, and the last row casts a number outside the tested boosters to show that
  // it costs 0 too.
  for (const auto& [item, price] : prices) EXPECT_EQ(TycoonCV::GetItemPrice(item), price) << static_cast<int>(item);
  engine::GameObject::Create("Events")->AddComponent<QuillbitEventManager>();
  EXPECT_EQ(TycoonCV::ItemPrice_DoubleMoney(), 150);  // no discount runs

  User& user = Player();
  // Rebuilds the record as if the player had just reached the given stage: the earlier stages have
  // one medal and the newest has none. atStage(5) leaves six entries, 0 to 5.
  auto atStage = [&](int index) {
    user.PlayedStageInfo.clear();
    for (int i = 0; i <= index; ++i) user.PlayedStageInfo.emplace_back(i, i < index ? 1 : 0);
  };
  atStage(4);
  EXPECT_FALSE(TycoonCV::IsValidUseItem(I::AddTime));
  EXPECT_FALSE(TycoonCV::IsValidUseItem(I::AddCustomer));
  atStage(5);
  EXPECT_TRUE(TycoonCV::IsValidUseItem(I::AddTime));
  atStage(16);
  EXPECT_FALSE(TycoonCV::IsValidUseItem(I::NotBreak));
  EXPECT_TRUE(TycoonCV::IsValidUseItem(I::DoubleUpgradeCurrency));
  // The stage stays at 16, so the change from locked to usable comes from the tutorial alone.
  UserManager::ClearTutorial(29);
  EXPECT_TRUE(TycoonCV::IsValidUseItem(I::NotBreak));
  // Checked one stage before and at the step, which fixes the opening of CureOne at index 18, as 4
  // and 5 do for AddTime.
  atStage(17);
  EXPECT_FALSE(TycoonCV::IsValidUseItem(I::CureOne));
  atStage(18);
  EXPECT_TRUE(TycoonCV::IsValidUseItem(I::CureOne));
}

}  // namespace
}  // namespace tycoon_test
