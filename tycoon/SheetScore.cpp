/*
 * Adds up the gold of the stations that go into an order, chosen by chapter and order number. Get
 * maps the number to its parts and Value prices each of them, so the result rises with the
 * player's upgrades and doubles while the double-money item is in use. The two chapters with
 * layered orders decode numbers 1 to 72 through Layered instead of listing them.
 */
#include "tycoon/SheetScore.h"

#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameQuestionData.h"

namespace {

using T = TycoonObjectType;

// Level -1 asks for the player's own level; a station without a table row counts as 0.
int Value(T type) { return TycoonCV::ObjectRelayUpgradeCurrencyValue(type, -1); }

// A pot or dish of the 72 combinations: its base, the first field's station, the three layers and the
// two sub materials.
int Layered(int k, T base, const T (&first)[3], const T (&layers)[3], const T (&subs)[2]) {
  // k is 0-based. One of three first stations, three independent layers and one of two subs or
  // none make 3 * 8 * 3 = 72 combinations.
  const auto c = TycoonGameQuestionData::Combination(k);
  int sum = Value(base) + Value(first[c.first]);
  if (c.layer1) sum += Value(layers[0]);
  if (c.layer2) sum += Value(layers[1]);
  if (c.layer3) sum += Value(layers[2]);
  // A negative sub means no sub material, so it must not be used as an index.
  if (c.sub >= 0) sum += Value(subs[c.sub]);
  return sum;
}

}  // namespace

int SheetScore::Get(TycoonGameType gametype, int item) {
  switch (gametype) {
    case TycoonGameType::FixGame:
      // Six order numbers share one value, that of the paint station.
      if (item >= 1 && item <= 6) return Value(T::REPAIR_paint);
      // Orders 7 to 9 build on each other: wood, then a nail, then a screw.
      if (item == 7) return Value(T::REPAIR_wood);
      if (item == 8) return Value(T::REPAIR_wood) + Value(T::REPAIR_nail);
      if (item == 9) return Value(T::REPAIR_wood) + Value(T::REPAIR_nail) + Value(T::REPAIR_screw);
      if (item == 10) return Value(T::REPAIR_rope);
      return 0;
    case TycoonGameType::CookGame:
      // Orders 1 and 3 are food with its bowl, and the number after each adds one more part.
      switch (item) {
        case 1: return Value(T::COOK_meat) + Value(T::COOK_meat_bowl);
        case 2: return Value(T::COOK_meat) + Value(T::COOK_meat_bowl) + Value(T::COOK_brocolli);
        case 3: return Value(T::COOK_potato) + Value(T::COOK_potato_bowl);
        case 4: return Value(T::COOK_potato) + Value(T::COOK_potato_bowl) + Value(T::COOK_carrot);
        case 5: return Value(T::COOK_water);
        case 6: return Value(T::COOK_cookie);
        default: return 0;
      }
    case TycoonGameType::PlantsGame:
      // Orders count from 1 and combinations from 0, so order 72 is combination 71.
      if (item >= 1 && item <= 72)
        return Layered(item - 1, T::PLANT_flowerpot, {T::PLANT_color1, T::PLANT_color2, T::PLANT_color3},
                       {T::PLANT_main_material1, T::PLANT_main_material2, T::PLANT_main_material3},
                       {T::PLANT_sub_material1, T::PLANT_sub_material2});
      if (item == 73) return Value(T::PLANT_water_aperture);
      if (item == 74) return Value(T::PLANT_small_plants);
      if (item == 75) return Value(T::PLANT_small_plants) + Value(T::PLANT_small_flowerpot);
      return 0;
    case TycoonGameType::DessertGame:
      // Follows the cooking chapter's pattern: 2 and 4 are 1 and 3 with a decoration, 5 and 6 are
      // single stations.
      switch (item) {
        case 1: return Value(T::DESSERT_waffle) + Value(T::DESSERT_waffle_bowl);
        case 2: return Value(T::DESSERT_waffle) + Value(T::DESSERT_waffle_bowl) + Value(T::DESSERT_waffledeco);
        case 3: return Value(T::DESSERT_pancake) + Value(T::DESSERT_pancake_bowl);
        case 4: return Value(T::DESSERT_pancake) + Value(T::DESSERT_pancake_bowl) + Value(T::DESSERT_pancakedeco);
        case 5: return Value(T::DESSERT_ICE);
        case 6: return Value(T::DESSERT_coffee);
        default: return 0;
      }
    case TycoonGameType::SeafoodGame:
      // Numbered like the plants chapter, with the single drink at 73 and rice, plain or
      // decorated, at 74 and 75.
      if (item >= 1 && item <= 72)
        return Layered(item - 1, T::SEAFOOD_dish, {T::SEAFOOD_main1, T::SEAFOOD_main2, T::SEAFOOD_main3},
                       {T::SEAFOOD_garnish1, T::SEAFOOD_garnish2, T::SEAFOOD_garnish3},
                       {T::SEAFOOD_sauce1, T::SEAFOOD_sauce2});
      if (item == 73) return Value(T::SEAFOOD_drink);
      if (item == 74) return Value(T::SEAFOOD_rice);
      if (item == 75) return Value(T::SEAFOOD_rice) + Value(T::SEAFOOD_ricedeco);
      return 0;
    case TycoonGameType::GardenPartyGame:
      // Orders 2 to 4 add one garnish at a time to the shrimp; order 1 counts the dish and the
      // chicken without garnish.
      switch (item) {
        case 1: return Value(T::GARDENPARTY_chickenDish) + Value(T::GARDENPARTY_chicken);
        case 2: return Value(T::GARDENPARTY_shrimp);
        case 3: return Value(T::GARDENPARTY_shrimp) + Value(T::GARDENPARTY_garnish1);
        case 4: return Value(T::GARDENPARTY_shrimp) + Value(T::GARDENPARTY_garnish1) + Value(T::GARDENPARTY_garnish2);
        case 5: return Value(T::GARDENPARTY_drink);
        case 6: return Value(T::GARDENPARTY_cake);
        default: return 0;
      }
    // Naming None instead of using a default lets a compiler warn when a new chapter is not
    // handled.
    case TycoonGameType::None: break;
  }
  return 0;
}
