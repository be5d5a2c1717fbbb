/*
 * Pins down how an order number becomes an order text, an item kind and an amount of gold, and how
 * those amounts feed the clear-score check and the count of customers a continue brings back.
 * Order numbers start at 0, while SheetScore and the customer entries of a sequence use the same
 * number plus one, with 0 meaning no order. The gold tests first write a score table of powers of
 * two, so a sum of distinct stations of one chapter identifies exactly which stations were paid.
 * Random draws are scripted where the result depends on them.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "tests/tycoon/TycoonDataFixture.h"
#include "tycoon/SheetScore.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonStageDataLoader.h"

namespace tycoon_test {
namespace {

using G = TycoonGameType;
using C = TycoonCompleteItemType;
using T = TycoonObjectType;

class TycoonDataOrdersTest : public TycoonDataTest {
 protected:
  // Station k of a chapter's block earns 2^k gold at level 0, so a wrong station in a sum shows.
  void PowersOfTwoScores() {
    std::string table;
    for (int t = 0; t < TycoonCV::TycoonObjectTypeCount; ++t) {
      const auto type = static_cast<T>(t);
      // Walks back to the first type of the same chapter, which relies on a chapter's types being
      // adjacent in the enum. The fourth station of a block then has t - first = 3 and earns 8.
      // Restarting at each chapter keeps the shift small.
      int first = t;
      while (first > 0 && TycoonCV::GetGameType(static_cast<T>(first - 1)) == TycoonCV::GetGameType(type)) --first;
      table += std::string(TycoonObjectTypeName(type)) + "," + std::to_string(1 << (t - first)) + ",0,0,0,0\n";
    }
    WriteTable("Score", table);
  }
  // Computes the expected gold straight from the enum, without reading the score table. Pass
  // stations of one chapter only, each once: the values restart at 1 in every chapter, so stations
  // at the same place in two chapters would be indistinguishable.
  static int Bits(std::initializer_list<T> types) {
    int sum = 0;
    for (T type : types) {
      int first = static_cast<int>(type);
      while (first > 0 && TycoonCV::GetGameType(static_cast<T>(first - 1)) == TycoonCV::GetGameType(type)) --first;
      sum += 1 << (static_cast<int>(type) - first);
    }
    return sum;
  }
  static std::string Order(G chapter, int n, int stage = 0, int sub = 0) {
    return TycoonCV::GetQuestionData(chapter, stage, sub, n).data;
  }
};

TEST_F(TycoonDataOrdersTest, OrderTextsOfEveryChapter) {
  struct Case {
    G chapter;
    int n;
    const char* text;
  };
  // Plant and seafood numbers below 72 fit one pattern: n / 24 is the first field, the rest
  // divided by 8, minus 1, is the fifth, and the remainder picks fields two to four in the order
  // none, 1, 2, 3, 1+2, 1+3, 2+3, all. So 13 is 0 * 24 + 1 * 8 + 5, giving 0, then 1|0|1, then 0.
  // Past the end the chapters differ: repair 15 and plants 90 repeat the last order, while
  // cooking, dessert and garden party 6 give an empty text.
  const Case cases[] = {
      {G::FixGame, 0, "0|0|0|0|0"},           {G::FixGame, 5, "5|0|0|0|0"},         {G::FixGame, 6, "-1|1|0|0|0"},
      {G::FixGame, 7, "-1|1|1|0|0"},          {G::FixGame, 8, "-1|1|1|1|0"},        {G::FixGame, 9, "-1|0|0|0|1"},
      {G::FixGame, 15, "-1|0|0|0|1"},         {G::FixGame, -1, ""},
      {G::CookGame, 0, "1|1|1|0|0|0"},        {G::CookGame, 1, "1|1|1|1|0|0"},      {G::CookGame, 2, "0|1|1|0|0|0"},
      {G::CookGame, 3, "0|1|1|1|0|0"},        {G::CookGame, 4, "0|0|0|0|1|0"},      {G::CookGame, 5, "0|0|0|0|0|1"},
      {G::CookGame, 6, ""},
      {G::PlantsGame, 0, "0|0|0|0|-1|0|-1"},  {G::PlantsGame, 13, "0|1|0|1|0|0|-1"}, {G::PlantsGame, 71, "2|1|1|1|1|0|-1"},
      {G::PlantsGame, 30, "1|0|1|1|-1|0|-1"}, {G::PlantsGame, 47, "1|1|1|1|1|0|-1"}, {G::PlantsGame, 51, "2|0|0|1|-1|0|-1"},
      {G::PlantsGame, 72, "-1|0|0|0|-1|1|-1"}, {G::PlantsGame, 73, "-1|0|0|0|-1|0|0"}, {G::PlantsGame, 74, "-1|0|0|0|-1|0|1"},
      {G::PlantsGame, 90, "-1|0|0|0|-1|0|1"},
      {G::DessertGame, 0, "1|1|1|0|0|0"},     {G::DessertGame, 3, "0|1|1|1|0|0"},   {G::DessertGame, 4, "0|0|0|0|1|0"},
      {G::DessertGame, 5, "0|0|0|0|0|1"},     {G::DessertGame, 6, ""},
      {G::SeafoodGame, 13, "0|1|0|1|0|0|-1"}, {G::SeafoodGame, 71, "2|1|1|1|1|0|-1"}, {G::SeafoodGame, 72, "-1|0|0|0|-1|1|-1"},
      {G::SeafoodGame, 73, "-1|0|0|0|-1|0|0"}, {G::SeafoodGame, 74, "-1|0|0|0|-1|0|1"},
      {G::GardenPartyGame, 0, "1|0|0|0|0|0|0|0|0|0"}, {G::GardenPartyGame, 1, "0|0|0|0|0|1|0|0|0|0"},
      {G::GardenPartyGame, 2, "0|0|0|0|0|1|1|0|0|0"}, {G::GardenPartyGame, 3, "0|0|0|0|0|1|1|1|0|0"},
      {G::GardenPartyGame, 4, "0|0|0|0|0|0|0|0|1|0"}, {G::GardenPartyGame, 5, "0|0|0|0|0|0|0|0|0|1"},
      {G::GardenPartyGame, 6, ""},            {G::None, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Order(c.chapter, c.n), c.text) << static_cast<int>(c.chapter) << " " << c.n;
  const auto order = TycoonCV::GetQuestionData(G::CookGame, 0, 0, 1);
  EXPECT_FALSE(order.success);
  EXPECT_EQ(TycoonCV::GetGardenpartyChickenUpgradeTutoData().data, "1|1|0|0|0|0|0|0|0|0");
}

TEST_F(TycoonDataOrdersTest, ChickenGarnishesByStageAndSubStage) {
  // Sub-stage A: every garnish the stage offers.
  EXPECT_EQ(Order(G::GardenPartyGame, 0, 180, 0), "1|1|1|1|0|0|0|0|0|0");
  // A negative number still orders a chicken, just as 0 does.
  EXPECT_EQ(Order(G::GardenPartyGame, -3, 224, 0), "1|1|1|1|1|0|0|0|0|0");
  for (int sub = 0; sub < 3; ++sub) EXPECT_EQ(Order(G::GardenPartyGame, 0, 100, sub), "1|0|0|0|0|0|0|0|0|0");

  // Sub-stages B and C: a drawn count of distinct draws from 0 to the level; 0 adds no garnish.
  engine::Random::ScriptFloats({0.5f});         // level 4: the fourth column reaches 0.5
  // Four distinct picks are needed, so the repeated 3 is replaced by drawing on to 4. The picks 0,
  // 3, 2 and 4 set garnishes 2, 3 and 4; counting the repeat as a pick would lose garnish 4.
  engine::Random::ScriptInts({0, 3, 3, 2, 4});  // the second 3 is drawn again
  EXPECT_EQ(Order(G::GardenPartyGame, 0, 224, 1), "1|0|1|1|1|0|0|0|0|0");
  engine::Random::ScriptFloats({0.05f});  // one pick: a plain chicken
  EXPECT_EQ(Order(G::GardenPartyGame, 0, 224, 2), "1|0|0|0|0|0|0|0|0|0");
  // No integers need scripting: two distinct picks out of 0 and 1 take both values in either
  // order.
  engine::Random::ScriptFloats({0.5f});   // level 1, two picks: both of 0 and 1
  EXPECT_EQ(Order(G::GardenPartyGame, 0, 164, 2), "1|1|0|0|0|0|0|0|0|0");
}

TEST_F(TycoonDataOrdersTest, KindsOfOrderNumbers) {
  // SettingItem_chapter1 appears in two roles: as the true kind of repair order 6, and as the
  // fallback for numbers past the end in cooking, dessert and garden party and for the None
  // chapter. Plants 80 does not fall back but stays with the last kind, and repair -2 counts as
  // paint.
  const std::tuple<G, int, C> cases[] = {
      {G::FixGame, -2, C::Paint},          {G::FixGame, 5, C::Paint},                {G::FixGame, 6, C::SettingItem_chapter1},
      {G::FixGame, 9, C::Rope_chapter1},   {G::CookGame, 3, C::SettingItem_chapter2}, {G::CookGame, 4, C::Water_chapter2},
      {G::CookGame, 5, C::Cookie_chapter2}, {G::CookGame, 6, C::SettingItem_chapter1}, {G::PlantsGame, 71, C::SettingItem_chapter3},
      {G::PlantsGame, 72, C::Water_chapter3}, {G::PlantsGame, 80, C::SmallPlants_chapter3},
      {G::DessertGame, 4, C::Icecream_chapter4}, {G::DessertGame, 5, C::Coffee_chapter4}, {G::DessertGame, 7, C::SettingItem_chapter1},
      {G::SeafoodGame, 0, C::SettingItem_chapter5}, {G::SeafoodGame, 72, C::Drink_chapter5}, {G::SeafoodGame, 73, C::Rice_chapter5},
      {G::GardenPartyGame, 0, C::Chicken_chapter6}, {G::GardenPartyGame, 3, C::Shrimp_chapter6},
      {G::GardenPartyGame, 4, C::Drink_chapter6}, {G::GardenPartyGame, 5, C::Cake_chapter6},
      {G::GardenPartyGame, 6, C::SettingItem_chapter1}, {G::None, 0, C::SettingItem_chapter1}};
  for (const auto& [chapter, n, kind] : cases)
    EXPECT_EQ(TycoonCV::GetCompleteItemType(chapter, n), kind) << static_cast<int>(chapter) << " " << n;
}

TEST_F(TycoonDataOrdersTest, GoldOfDeliveriesMatchesTheDesignSheet) {
  PowersOfTwoScores();
  // Every order of every chapter is worth what the sheet says of its number.
  const std::pair<G, int> chapters[] = {{G::FixGame, 10}, {G::CookGame, 6},   {G::PlantsGame, 75},
                                        {G::DessertGame, 6}, {G::SeafoodGame, 75}, {G::GardenPartyGame, 6}};
  // Compares two separate routes to the same gold: pricing the order's text by its kind, and
  // asking the sheet by number. The loop counts items from 1 as the sheet does, hence item - 1 for
  // the order.
  for (const auto& [chapter, count] : chapters)
    for (int item = 1; item <= count; ++item)
      EXPECT_EQ(TycoonCV::GetObjectGoldValue(TycoonCV::GetCompleteItemType(chapter, item - 1), Order(chapter, item - 1)),
                SheetScore::Get(chapter, item))
          << static_cast<int>(chapter) << " " << item;

  // The sums themselves, station by station.
  EXPECT_EQ(SheetScore::Get(G::PlantsGame, 14), Bits({T::PLANT_flowerpot, T::PLANT_color1, T::PLANT_main_material1,
                                                      T::PLANT_main_material3, T::PLANT_sub_material1}));
  // Item 72 is order 71, "2|1|1|1|1|0|-1": first field 2 is the third main, the three flags are
  // the garnishes, and fifth field 1 is the second sauce. The dish is paid although no field names
  // it.
  EXPECT_EQ(SheetScore::Get(G::SeafoodGame, 72), Bits({T::SEAFOOD_dish, T::SEAFOOD_main3, T::SEAFOOD_garnish1,
                                                       T::SEAFOOD_garnish2, T::SEAFOOD_garnish3, T::SEAFOOD_sauce2}));
  EXPECT_EQ(SheetScore::Get(G::FixGame, 9), Bits({T::REPAIR_wood, T::REPAIR_nail, T::REPAIR_screw}));
  EXPECT_EQ(SheetScore::Get(G::CookGame, 4), Bits({T::COOK_potato, T::COOK_potato_bowl, T::COOK_carrot}));
  EXPECT_EQ(SheetScore::Get(G::DessertGame, 2), Bits({T::DESSERT_waffle, T::DESSERT_waffle_bowl, T::DESSERT_waffledeco}));
  EXPECT_EQ(SheetScore::Get(G::GardenPartyGame, 1), Bits({T::GARDENPARTY_chickenDish, T::GARDENPARTY_chicken}));
  EXPECT_EQ(SheetScore::Get(G::GardenPartyGame, 5), Bits({T::GARDENPARTY_drink}));  // as the orders number it
  EXPECT_EQ(SheetScore::Get(G::GardenPartyGame, 6), Bits({T::GARDENPARTY_cake}));
  // Plants have 75 items, so 76 is the first number past the end; numbers outside the range earn 0
  // instead of reaching into another item.
  for (int item : {0, -1, 76}) EXPECT_EQ(SheetScore::Get(G::PlantsGame, item), 0);
  EXPECT_EQ(SheetScore::Get(G::None, 1), 0);

  // Served items: a flag counts only when it is exactly "1"; garnishes of a chicken add nothing.
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::SettingItem_chapter3, "1|1|0|1|-1|0|-1"),
            Bits({T::PLANT_color2, T::PLANT_main_material1, T::PLANT_main_material3, T::PLANT_flowerpot}));
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::SmallPlants_chapter3, "-1|0|0|0|-1|0|0"), Bits({T::PLANT_small_plants}));
  // First field 0 selects the potato side. The bowl flag "2" and the carrot flag "01" are not
  // exactly "1" and pay nothing, which leaves the potato itself.
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::SettingItem_chapter2, "0|2|1|01|0|0"), Bits({T::COOK_potato}));
  // A first field of 2 is priced on the waffle side, the same as 1; only the bowl flag is set, so
  // only the bowl is paid.
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::SettingItem_chapter4, "2|1|0|0|0|0"), Bits({T::DESSERT_waffle_bowl}));
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::Chicken_chapter6, "1|1|1|1|1|0|0|0|0|0"),
            Bits({T::GARDENPARTY_chickenDish, T::GARDENPARTY_chicken}));
  // The shrimp's own flag, the sixth field, is 0 here, so the two garnishes are paid without it.
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::Shrimp_chapter6, "0|0|0|0|0|0|1|1|0|0"),
            Bits({T::GARDENPARTY_garnish1, T::GARDENPARTY_garnish2}));
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::Rice_chapter5, "-1|0|0|0|-1|0|1"), Bits({T::SEAFOOD_rice, T::SEAFOOD_ricedeco}));
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::Garnish1_chapter5, "1"), 0);
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::SettingItem_chapter5, ""), Bits({T::SEAFOOD_dish}));
  // The flag is static and doubles every price computed after it, so it is set only once the
  // single-price checks are done.
  TycoonGameInformation::IsUseDoubleMoneyItem = true;
  EXPECT_EQ(TycoonCV::GetObjectGoldValue(C::Paint, "3|0|0|0|0"), 2 * Bits({T::REPAIR_paint}));
  EXPECT_EQ(TycoonCV::GetGoldToFoodGameBowl(false, 2), 2 * Bits({T::COOK_carrot}));
  EXPECT_EQ(TycoonCV::GetGoldToManiDishMaterial(3), 0);
}

TEST_F(TycoonDataOrdersTest, ClearScoreCheckAddsTheCustomersOrders) {
  // The scores must be in place before the check runs, because the reachable gold is summed from
  // them.
  PowersOfTwoScores();
  // Two paints (64 each), a basket of wood and nail (1 + 256) and a pause.
  const std::string sequence = "0~1_2_0_20_0-1~5-0~8____";
  // Items 1 and 2 are paint orders 0 and 1, the 0 in the third place adds nothing, and item 8 is
  // order 7, "-1|1|1|0|0". That makes 2 * 64 + 257 = 385: a score of exactly 385 passes and 386
  // does not.
  const int total = 2 * Bits({T::REPAIR_paint}) + Bits({T::REPAIR_wood, T::REPAIR_nail});
  EXPECT_TRUE(TycoonStageDataLoader::IsValidClearScore(G::FixGame, sequence, total));
  EXPECT_FALSE(TycoonStageDataLoader::IsValidClearScore(G::FixGame, sequence, total + 1));
  EXPECT_TRUE(TycoonStageDataLoader::IsValidClearScore(G::FixGame, "1~5", 0));
  EXPECT_FALSE(TycoonStageDataLoader::IsValidClearScore(G::FixGame, "1~5", 1));
}

TEST_F(TycoonDataOrdersTest, ContinueBringsBackWhatIsStillMissing) {
  using M = TycoonGameMode;
  // These calls have to come before the spawner is created, since they cover the case without a
  // running stage. Score mode then gives 3 however much gold is missing, while like mode needs no
  // sequence: it gives the missing count, but at least 3.
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::ScoreMode, G::FixGame, 0, 0, 1000), 3);  // no running stage
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::LikeMode, G::FixGame, 0, 0, 1), 3);
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::LikeMode, G::FixGame, 0, 0, 7), 7);

  PowersOfTwoScores();
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<TycoonGameReceiverSpawner>();
  // Five customers with three orders each, plus one pause. Ten missing orders need four customers,
  // as three bring only nine. A hundred would need more than the stage has, so the answer stops at
  // 5, and a single missing order is still raised to 3.
  spawner->GameSequence = {"0~1_2_3_20_0", "1~2", "0~4_5_6_20_0", "0~7_8_9_20_0", "0~1_2_3_20_0", "0~1_2_3_20_0"};
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::RelayMode, G::FixGame, 0, 0, 10), 4);
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::RelayMode, G::FixGame, 0, 0, 100), 5);
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::RelayMode, G::FixGame, 0, 0, 1), 3);
  // A mode value outside the handled ones gives the minimum of 3.
  EXPECT_EQ(TycoonCV::RetryCustomerCount(static_cast<M>(7), G::FixGame, 0, 0, 10), 3);

  // Pauses first and customers without orders count for nothing; 3 paints are 192 gold a customer.
  spawner->GameSequence = {"1~5", "1~3", "0~0_0_0_9_0", "0~1_2_3_20_0", "0~1_2_3_20_0", "0~1_2_3_20_0",
                           "0~1_2_3_20_0", "0~1_2_3_20_0"};
  // Four customers bring exactly 4 * 192 = 768 gold, so 768 needs four and 769 needs a fifth. If
  // the customer without orders were counted, 768 would already come out as 5.
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::ScoreMode, G::FixGame, 0, 0, 4 * 192), 4);
  EXPECT_EQ(TycoonCV::RetryCustomerCount(M::ScoreMode, G::FixGame, 0, 0, 4 * 192 + 1), 5);
}

}  // namespace
}  // namespace tycoon_test
