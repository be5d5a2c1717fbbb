/*
 * Builds the two filled-in tables that let shared code serve both chapters without branching on
 * the chapter itself. Plants and Seafood each build their table on the first call and return a
 * const reference to that single copy afterwards. Positions in the station arrays carry meaning,
 * because the controller turns them into the numbers it sends to the plate.
 */
#include "tycoon/chapters/LayeredPlateChapter.h"

#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameQuestionData.h"

namespace {
using Q = TycoonGameQuestionData;
using T = TycoonObjectType;
using C = TycoonCompleteItemType;

// The spelled-out pointer type matches the table's DefaultData field: first index, three layer
// flags, sub index. A change to the function's parameters therefore stops the build here.
std::string (*const kChapter3Default)(int, bool, bool, bool, int) = &Q::SetChapter3SettingPlaceDefaultData;
std::string (*const kChapter5Default)(int, bool, bool, bool, int) = &Q::SetChapter5SettingPlaceDefaultData;
}  // namespace

int LayeredPlateChapter::Look(TycoonObjectType station) { return TycoonCV::UpgradeItemSpriteIndex(station); }

const LayeredPlateChapter& LayeredPlateChapter::Plants() {
  // A local static is initialised once, even with several threads, and lives until the program
  // ends, so a controller can keep a reference to it.
  static const LayeredPlateChapter chapter = [] {
    LayeredPlateChapter c;
    c.game = TycoonGameType::PlantsGame;
    c.baseStation = T::PLANT_flowerpot;
    // The order is data: the controller sends a first layer as its index here, so PLANT_color2
    // goes to the plate as "1" and swapping entries changes what an order number means.
    c.firstStations = {T::PLANT_color1, T::PLANT_color2, T::PLANT_color3};
    c.optionalStations = {T::PLANT_main_material1, T::PLANT_main_material2, T::PLANT_main_material3};
    c.subStations = {T::PLANT_sub_material1, T::PLANT_sub_material2};
    c.dressStation = T::PLANT_small_flowerpot;
    c.processingCreator = T::PLANT_water_creator;
    c.processedItem = T::PLANT_water_aperture;
    c.autoCreator = T::PLANT_small_plants_creator;
    c.autoItem = T::PLANT_small_plants;
    c.baseKind = C::Flowerpot_chapter3;
    c.firstKind = C::Color_chapter3;
    c.optionalKinds = {C::MainMaterial1_chapter3, C::MainMaterial2_chapter3, C::MainMaterial3_chapter3};
    c.subKind = C::SubMaterial_chapter3;
    c.plateKind = C::SettingItem_chapter3;
    c.processedKind = C::Water_chapter3;
    c.autoKind = C::SmallPlants_chapter3;
    c.baseSound = "Sounds/Chapter03/put_flowerpot";
    c.firstSound = "Sounds/Chapter03/put_grass";
    c.optionalSound = "Sounds/Chapter03/put_smallflower";
    c.subSound = "Sounds/Chapter03/wrapping_paper";
    c.dressSound = "Sounds/Chapter03/put_flowerpot";
    c.tutorialSounds = true;
    c.guides = true;
    c.firstGatesLayers = true;
    c.dataNeedsFirst = true;
    c.baseRecomputes = true;
    c.firstClearsLayers = true;
    // The controller calls PlateData, ProcessedData and AutoData without a null check, so a
    // chapter's table must set them before it is used.
    c.PlateData = &Q::Chapter3SettingPlaceData;
    c.ProcessedData = &Q::Chapter3WaterData;
    c.AutoData = &Q::Chapter3SmallPlantsData;
    c.DefaultData = kChapter3Default;
    return c;
  }();
  return chapter;
}

const LayeredPlateChapter& LayeredPlateChapter::Seafood() {
  static const LayeredPlateChapter chapter = [] {
    LayeredPlateChapter c;
    c.game = TycoonGameType::SeafoodGame;
    c.baseStation = T::SEAFOOD_dish;
    c.firstStations = {T::SEAFOOD_main1, T::SEAFOOD_main2, T::SEAFOOD_main3};
    c.optionalStations = {T::SEAFOOD_garnish1, T::SEAFOOD_garnish2, T::SEAFOOD_garnish3};
    c.subStations = {T::SEAFOOD_sauce1, T::SEAFOOD_sauce2};
    c.dressStation = T::SEAFOOD_ricedeco;
    c.processingCreator = T::SEAFOOD_drinkCreator;
    c.processedItem = T::SEAFOOD_drink;
    c.autoCreator = T::SEAFOOD_riceCreator;
    c.autoItem = T::SEAFOOD_rice;
    c.baseKind = C::Dish_chapter5;
    c.firstKind = C::Main_chapter5;
    c.optionalKinds = {C::Garnish1_chapter5, C::Garnish2_chapter5, C::Garnish3_chapter5};
    c.subKind = C::Sauce_chapter5;
    c.plateKind = C::SettingItem_chapter5;
    c.processedKind = C::Drink_chapter5;
    c.autoKind = C::Rice_chapter5;
    c.baseSound = "Sounds/Chapter05/put_dish";
    c.firstSound = "Sounds/Chapter05/put_main";
    c.optionalSound = "Sounds/Chapter05/put_garnish";
    c.subSound = "Sounds/Chapter05/put_source";
    c.dressSound = "Sounds/Chapter05/put_garnish";
    // The behaviour flags are left at their false defaults for this chapter; with guides false,
    // for example, the controller's HideGuide returns at once.
    c.PlateData = &Q::Chapter5SettingPlaceData;
    c.ProcessedData = &Q::Chapter5DrinkData;
    c.AutoData = &Q::Chapter5RiceData;
    c.DefaultData = kChapter5Default;
    return c;
  }();
  return chapter;
}
