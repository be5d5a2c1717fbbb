/*
 * Converts station types to their text names and back through one table in which a name's position
 * is the type's number. Both functions read that table, so a name that parses to a type is also
 * the name printed for it. Neither logs or fails hard: an unknown number gives an empty name, and
 * an unknown name gives no value.
 */
#include "tycoon/TycoonObjectType.h"

#include <array>

namespace {

// The order is the numbering: "COOK_water" stands tenth and is therefore 9. A name inserted in the
// middle shifts the number of each name after it. Removing one without lowering 79 leaves an empty
// last entry, which an empty name would then match.
constexpr std::array<std::string_view, 79> kNames = {
    "REPAIR_wood",
    "REPAIR_woodCreator",
    "REPAIR_basket",
    "REPAIR_rope",
    "REPAIR_ropeCreator",
    "REPAIR_mixer",
    "REPAIR_paint",
    "REPAIR_screw",
    "REPAIR_nail",
    "COOK_water",
    "COOK_waterCreator",
    "COOK_meat",
    "COOK_meatCreator",
    "COOK_potato",
    "COOK_potatoCreator",
    "COOK_meat_bowl",
    "COOK_meat_bowl_place",
    "COOK_potato_bowl",
    "COOK_potato_bowl_place",
    "COOK_brocolli",
    "COOK_carrot",
    "COOK_oven",
    "COOK_cookie",
    "COOK_cookie_place",
    "PLANT_flowerpot",
    "PLANT_color1",
    "PLANT_color2",
    "PLANT_color3",
    "PLANT_main_material1",
    "PLANT_main_material2",
    "PLANT_main_material3",
    "PLANT_sub_material1",
    "PLANT_sub_material2",
    "PLANT_water_aperture",
    "PLANT_water_creator",
    "PLANT_small_plants",
    "PLANT_small_plants_creator",
    "PLANT_small_flowerpot",
    "DESSERT_ICE",
    "DESSERT_ICECreator",
    "DESSERT_waffle",
    "DESSERT_waffleCreator",
    "DESSERT_pancake",
    "DESSERT_pancakeCreator",
    "DESSERT_waffle_bowl",
    "DESSERT_waffle_bowl_place",
    "DESSERT_pancake_bowl",
    "DESSERT_pancake_bowl_place",
    "DESSERT_waffledeco",
    "DESSERT_pancakedeco",
    "DESSERT_coffeeCreator",
    "DESSERT_coffee",
    "DESSERT_coffee_place",
    "SEAFOOD_dish",
    "SEAFOOD_main1",
    "SEAFOOD_main2",
    "SEAFOOD_main3",
    "SEAFOOD_garnish1",
    "SEAFOOD_garnish2",
    "SEAFOOD_garnish3",
    "SEAFOOD_sauce1",
    "SEAFOOD_sauce2",
    "SEAFOOD_drink",
    "SEAFOOD_drinkCreator",
    "SEAFOOD_rice",
    "SEAFOOD_riceCreator",
    "SEAFOOD_ricedeco",
    "GARDENPARTY_shrimp",
    "GARDENPARTY_garnish1",
    "GARDENPARTY_garnish2",
    "GARDENPARTY_shrimpCreator",
    "GARDENPARTY_shrimp_bowl_place",
    "GARDENPARTY_chickenDish",
    "GARDENPARTY_chicken",
    "GARDENPARTY_chickenCreator",
    "GARDENPARTY_drink",
    "GARDENPARTY_drinkCreator",
    "GARDENPARTY_cake",
    "GARDENPARTY_cakeCreator",
};

}  // namespace

std::string_view TycoonObjectTypeName(TycoonObjectType type) {
  const int value = static_cast<int>(type);
  // Checked at both ends before indexing: 78 gives the last name, while -1 and 79 give an empty
  // view.
  return value >= 0 && value < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(value)] : std::string_view();
}

std::optional<TycoonObjectType> ParseTycoonObjectType(std::string_view name) {
  // The match is exact and case-sensitive, so "cook_water" finds nothing.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<TycoonObjectType>(i);
  return std::nullopt;
}
