// The orders of TycoonCV: what each order number of a chapter asks for, its kind, its gold, and the
// customers a continue brings back.
#include <array>

#include "shell/Utilities.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"

namespace {

using T = TycoonObjectType;
using Q = TycoonGameQuestionData;
using C = TycoonCompleteItemType;

// Level -1 selects the player's own station level, and the double-gold booster is already inside
// the value, so sums built from it must not be doubled again.
int Value(T type) { return TycoonCV::ObjectRelayUpgradeCurrencyValue(type, -1); }

// The chicken of chapter 6 with its garnishes: all up to the stage's level on sub-stage A, a drawn
// count of distinct ones on B and C.
std::string ChickenOrder(int stageIndex, int stageSubIndex) {
  const int level = TycoonCV::GetChickenGarnishLevel(stageIndex);
  // Indexes 1 to 4 are the garnishes; index 0 stands for the chicken itself and is not passed on.
  // A level of at most 4 keeps the writes inside the array.
  std::array<bool, 5> flags = {true, false, false, false, false};
  if (stageSubIndex == 0) {
    for (int g = 1; g <= level; ++g) flags[static_cast<std::size_t>(g)] = true;
  } else {
    const int count = TycoonCV::GetLevelOfChickenRandomGarnishCount(level);
    // A count of 1 leaves the chicken without garnish. From 2 on, slot 0 takes part in the draw
    // but sets nothing, so the garnishes can be one fewer than the count: at level 2 with count 2,
    // drawing 0 and 2 gives garnish 2 only, while 1 and 2 gives both.
    if (count >= 2)
      for (int drawn : Utilities::NotDuplicateRandomInts(count, 0, level + 1))
        if (drawn > 0) flags[static_cast<std::size_t>(drawn)] = true;
  }
  return Q::Chapter6ChickenData(flags[1], flags[2], flags[3], flags[4]);
}

// Builds the item text for a 0-based order number, or an empty text where a chapter has no such
// order. The number ranges must stay in step with GetCompleteItemType, because the gold
// calculation reads the text's fields according to the type found there.
std::string OrderText(TycoonGameType gameType, int stageIndex, int stageSubIndex, int n) {
  switch (gameType) {
    case TycoonGameType::FixGame:
      if (n < 0) return std::string();
      if (n <= 5) return Q::Chapter1PaintData(n);
      // The parts build up: 6 asks for the first one, 7 adds the second and 8 the third.
      if (n <= 8) return Q::Chapter1SettingPlaceData(Q::SetChapter1SettingPlaceDefaultData(true, n >= 7, n >= 8));
      return Q::Chapter1RopeData();
    case TycoonGameType::CookGame:
      // Four orders from two choices: 0 and 1 set the first flag, 2 and 3 clear it, and the odd
      // numbers add the last part. Order 2, for example, gives false, true, true, false.
      if (n >= 0 && n <= 3)
        return Q::Chapter2SettingPlaceData(Q::SetChapter2SettingPlaceDefaultData(n <= 1, true, true, n % 2 == 1));
      if (n == 4) return Q::Chapter2WaterData();
      if (n == 5) return Q::Chapter2CookieData();
      return std::string();
    case TycoonGameType::PlantsGame:
      if (n < 0) return std::string();
      if (n <= 71) return Q::Chapter3SettingPlaceData(Q::SetChapter3SettingPlaceDefaultData(n));
      if (n == 72) return Q::Chapter3WaterData();
      // Everything from 73 up lands here; 73 leaves the flag off and 74 or more sets it.
      return Q::Chapter3SmallPlantsData(n >= 74);
    case TycoonGameType::DessertGame:
      if (n >= 0 && n <= 3)
        return Q::Chapter4SettingPlaceData(Q::SetChapter4SettingPlaceDefaultData(n <= 1, true, true, n % 2 == 1));
      if (n == 4) return Q::Chapter4IcecreamData();
      if (n == 5) return Q::Chapter4CoffeeData();
      return std::string();
    case TycoonGameType::SeafoodGame:
      if (n < 0) return std::string();
      if (n <= 71) return Q::Chapter5SettingPlaceData(Q::SetChapter5SettingPlaceDefaultData(n));
      if (n == 72) return Q::Chapter5DrinkData();
      return Q::Chapter5RiceData(n >= 74);
    case TycoonGameType::GardenPartyGame:
      // The one order that depends on the stage. On sub-stages B and C it is drawn anew at each
      // call, so two calls for the same number can give different garnishes.
      if (n <= 0) return ChickenOrder(stageIndex, stageSubIndex);
      if (n <= 3) return Q::Chapter6ShrimpData(true, n >= 2, n >= 3);
      if (n == 4) return Q::Chapter6DrinkData();
      if (n == 5) return Q::Chapter6CakeData();
      return std::string();
    case TycoonGameType::None: break;
  }
  return std::string();
}

// A flag of an item text counts only when its field is exactly "1".
bool On(std::string_view field) { return field == "1"; }

// A pot or dish: its base, the first field's station, three layers and two sub materials.
int LayeredGold(const std::array<std::string_view, 7>& f, T base, const T (&first)[3], const T (&layers)[3],
                const T (&subs)[2]) {
  // The base is paid whatever the text says. As an example, fields 2, 1, 0, 1, 0 add the base,
  // first[2], layers[0], layers[2] and subs[0].
  int gold = Value(base);
  const auto choice = tycoon_text::ParseInt(f[0]);
  if (choice && *choice >= 0 && *choice <= 2) gold += Value(first[*choice]);
  for (int layer = 0; layer < 3; ++layer)
    if (On(f[static_cast<std::size_t>(layer + 1)])) gold += Value(layers[layer]);
  // This field is a choice and not a flag: "0" pays for the first sub material, "1" for the
  // second, and any other text for neither.
  if (f[4] == "0") gold += Value(subs[0]);
  if (f[4] == "1") gold += Value(subs[1]);
  return gold;
}

}  // namespace

TycoonGameQuestionData TycoonCV::GetQuestionData(TycoonGameType gameType, int stageIndex, int stageSubIndex,
                                                 int itemNumber) {
  return TycoonGameQuestionData(OrderText(gameType, stageIndex, stageSubIndex, itemNumber));
}

TycoonGameQuestionData TycoonCV::GetGardenpartyChickenUpgradeTutoData() {
  return TycoonGameQuestionData(Q::Chapter6ChickenData(true, false, false, false));
}

// Negative numbers fall into the first range of their chapter here, although OrderText gives most
// of them an empty text.
TycoonCompleteItemType TycoonCV::GetCompleteItemType(TycoonGameType gameType, int n) {
  switch (gameType) {
    case TycoonGameType::FixGame:
      if (n <= 5) return C::Paint;
      if (n <= 8) return C::SettingItem_chapter1;
      return C::Rope_chapter1;
    case TycoonGameType::CookGame:
      if (n <= 3) return C::SettingItem_chapter2;
      if (n == 4) return C::Water_chapter2;
      if (n == 5) return C::Cookie_chapter2;
      break;
    case TycoonGameType::PlantsGame:
      if (n <= 71) return C::SettingItem_chapter3;
      if (n == 72) return C::Water_chapter3;
      return C::SmallPlants_chapter3;
    case TycoonGameType::DessertGame:
      if (n <= 3) return C::SettingItem_chapter4;
      if (n == 4) return C::Icecream_chapter4;
      if (n == 5) return C::Coffee_chapter4;
      break;
    case TycoonGameType::SeafoodGame:
      if (n <= 71) return C::SettingItem_chapter5;
      if (n == 72) return C::Drink_chapter5;
      return C::Rice_chapter5;
    case TycoonGameType::GardenPartyGame:
      if (n <= 0) return C::Chicken_chapter6;
      if (n <= 3) return C::Shrimp_chapter6;
      if (n == 4) return C::Drink_chapter6;
      if (n == 5) return C::Cake_chapter6;
      break;
    case TycoonGameType::None: break;
  }
  // Reached for numbers past the end of a chapter's list and for no chapter. Paired with the empty
  // text from OrderText it is worth 0 gold, since no part flag is set.
  return C::SettingItem_chapter1;
}

// Adds up the stations a delivery used. Single-station items ignore the text; the others read
// their parts from fixed field positions, so a change in the text layout of a chapter has to be
// repeated here.
int TycoonCV::GetObjectGoldValue(TycoonCompleteItemType type, const std::string& data) {
  std::array<std::string_view, 10> f{};
  // Fields the text does not have stay empty, and On counts those as off. The views point into
  // data, which outlives them.
  tycoon_text::SplitInto(data, '|', f);
  std::array<std::string_view, 7> layered{};
  std::copy_n(f.begin(), layered.size(), layered.begin());
  int gold = 0;
  switch (type) {
    case C::Paint: return Value(T::REPAIR_paint);
    case C::SettingItem_chapter1:
      // Fields 1 to 3 are the part flags and the part index is one lower; field 0 is not needed
      // for the gold.
      for (int i = 1; i <= 3; ++i)
        if (On(f[static_cast<std::size_t>(i)])) gold += GetGoldToRepairGameBasket(i - 1);
      return gold;
    case C::Rope_chapter1: return Value(T::REPAIR_rope);
    case C::Water_chapter2: return Value(T::COOK_water);
    case C::Cookie_chapter2: return Value(T::COOK_cookie);
    case C::SettingItem_chapter2: {
      // Only an exact "0" selects potato; any other text, even an empty one, is priced as meat.
      const bool meat = f[0] != "0";
      for (int i = 1; i <= 3; ++i)
        if (On(f[static_cast<std::size_t>(i)])) gold += GetGoldToFoodGameBowl(meat, i - 1);
      return gold;
    }
    case C::SettingItem_chapter3:
      return LayeredGold(layered, T::PLANT_flowerpot, {T::PLANT_color1, T::PLANT_color2, T::PLANT_color3},
                         {T::PLANT_main_material1, T::PLANT_main_material2, T::PLANT_main_material3},
                         {T::PLANT_sub_material1, T::PLANT_sub_material2});
    case C::Water_chapter3: return Value(T::PLANT_water_aperture);
    case C::SmallPlants_chapter3:
      // The flowerpot is paid only for a number above 0 in field 6; text that is not a number
      // counts as 0.
      return Value(T::PLANT_small_plants) + (tycoon_text::ParseInt(f[6]).value_or(0) > 0 ? Value(T::PLANT_small_flowerpot) : 0);
    case C::Icecream_chapter4: return Value(T::DESSERT_ICE);
    case C::Coffee_chapter4: return Value(T::DESSERT_coffee);
    case C::SettingItem_chapter4: {
      const bool waffle = f[0] != "0";
      for (int i = 1; i <= 3; ++i)
        if (On(f[static_cast<std::size_t>(i)])) gold += GetGoldToDessertGameBowl(waffle, i - 1);
      return gold;
    }
    case C::SettingItem_chapter5:
      return LayeredGold(layered, T::SEAFOOD_dish, {T::SEAFOOD_main1, T::SEAFOOD_main2, T::SEAFOOD_main3},
                         {T::SEAFOOD_garnish1, T::SEAFOOD_garnish2, T::SEAFOOD_garnish3},
                         {T::SEAFOOD_sauce1, T::SEAFOOD_sauce2});
    case C::Drink_chapter5: return Value(T::SEAFOOD_drink);
    case C::Rice_chapter5:
      return Value(T::SEAFOOD_rice) + (tycoon_text::ParseInt(f[6]).value_or(0) > 0 ? Value(T::SEAFOOD_ricedeco) : 0);
    // Garnishes add no gold, so the random draw in ChickenOrder cannot change what a chicken is
    // worth in RetryCustomerCount.
    case C::Chicken_chapter6: return Value(T::GARDENPARTY_chickenDish) + Value(T::GARDENPARTY_chicken);
    // There is no base amount here: each of the three parts is paid by its own flag.
    case C::Shrimp_chapter6:
      if (On(f[5])) gold += Value(T::GARDENPARTY_shrimp);
      if (On(f[6])) gold += Value(T::GARDENPARTY_garnish1);
      if (On(f[7])) gold += Value(T::GARDENPARTY_garnish2);
      return gold;
    case C::Drink_chapter6: return Value(T::GARDENPARTY_drink);
    case C::Cake_chapter6: return Value(T::GARDENPARTY_cake);
    default: return 0;
  }
}

// Walks the stage's customer sequence from its front and counts customers until their orders cover
// remainCount. In score mode with 100 gold missing and customers worth 30 each, the totals 30, 60,
// 90, 120 give 4. If the sequence ends first, the customers counted so far are the result.
int TycoonCV::RetryCustomerCount(TycoonGameMode mode, TycoonGameType type, int stageIndex, int stageSubIndex,
                                 int remainCount) {
  // Static, so the reference below has a lasting empty list to bind to when there is no spawner;
  // the result for score and delivery stages is then 3.
  static const std::vector<std::string> kNoSequence;
  const TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
  const std::vector<std::string>& sequence = spawner ? spawner->GameSequence : kNoSequence;
  int count = 0;
  if (mode == TycoonGameMode::LikeMode) {
    // Here remainCount is already a number of customers and needs no conversion.
    count = remainCount;
  } else if (mode == TycoonGameMode::ScoreMode || mode == TycoonGameMode::RelayMode) {
    int total = 0;
    for (const std::string& entry : sequence) {
      const TycoonData data = TycoonStageDataLoader::ConvertToTycoonData(entry);
      if (data.type != 0) continue;  // pauses bring no one
      int sum = 0;
      // Stage numbers are 1-based and 0 or less marks an empty slot, hence the - 1 in both calls
      // below.
      for (int number : {data.item0, data.item1, data.item2}) {
        if (number <= 0) continue;
        // Delivery stages count items, score stages count gold. With 5 deliveries missing,
        // customers ordering 2, 1 and 3 items give 2, 3, 6 and so 3 customers.
        sum += mode == TycoonGameMode::RelayMode
                   ? 1
                   : GetObjectGoldValue(GetCompleteItemType(type, number - 1),
                                        GetQuestionData(type, stageIndex, stageSubIndex, number - 1).data);
      }
      // A customer who adds nothing towards the goal must not use up a place in the count.
      if (sum <= 0) continue;
      ++count;
      total += sum;
      if (total >= remainCount) break;
    }
  }
  // The minimum also covers the remaining modes, where count is still 0.
  return std::max(count, 3);
}

// The order of kParts must match flags 1 to 3 of the basket text, since GetObjectGoldValue passes
// the flag position minus one.
int TycoonCV::GetGoldToRepairGameBasket(int index) {
  static constexpr T kParts[] = {T::REPAIR_wood, T::REPAIR_nail, T::REPAIR_screw};
  return index >= 0 && index <= 2 ? Value(kParts[index]) : 0;
}

// Both rows list the bowl, the main food and the vegetable in the same positions, so one index
// works for either kind.
int TycoonCV::GetGoldToFoodGameBowl(bool isMeat, int index) {
  static constexpr T kMeat[] = {T::COOK_meat_bowl, T::COOK_meat, T::COOK_brocolli};
  static constexpr T kPotato[] = {T::COOK_potato_bowl, T::COOK_potato, T::COOK_carrot};
  return index >= 0 && index <= 2 ? Value(isMeat ? kMeat[index] : kPotato[index]) : 0;
}

// Same stations in the same order as the layers given to LayeredGold for chapter 3; keep the two
// lists alike.
int TycoonCV::GetGoldToFlowerMainMaterial(int index) {
  static constexpr T kParts[] = {T::PLANT_main_material1, T::PLANT_main_material2, T::PLANT_main_material3};
  return index >= 0 && index <= 2 ? Value(kParts[index]) : 0;
}

// Index 0 is the bowl, 1 the waffle or pancake and 2 its decoration, matching flags 1 to 3 of the
// dessert text.
int TycoonCV::GetGoldToDessertGameBowl(bool isWaffle, int index) {
  static constexpr T kWaffle[] = {T::DESSERT_waffle_bowl, T::DESSERT_waffle, T::DESSERT_waffledeco};
  static constexpr T kPancake[] = {T::DESSERT_pancake_bowl, T::DESSERT_pancake, T::DESSERT_pancakedeco};
  return index >= 0 && index <= 2 ? Value(isWaffle ? kWaffle[index] : kPancake[index]) : 0;
}

// Follows the layer order used for the chapter 5 dish, so garnish 1 is index 0.
int TycoonCV::GetGoldToManiDishMaterial(int index) {
  static constexpr T kParts[] = {T::SEAFOOD_garnish1, T::SEAFOOD_garnish2, T::SEAFOOD_garnish3};
  return index >= 0 && index <= 2 ? Value(kParts[index]) : 0;
}
