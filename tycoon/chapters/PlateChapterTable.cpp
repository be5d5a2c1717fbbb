#include "tycoon/chapters/PlateChapterTable.h"

#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameQuestionData.h"

using T = TycoonObjectType;
using C = TycoonCompleteItemType;
using D = TycoonGameObjectTypeForDrop;

std::string PlateChapterTable::PlateData(const std::string& placeData) const {
  return game == TycoonGameType::DessertGame ? TycoonGameQuestionData::Chapter4SettingPlaceData(placeData)
                                             : TycoonGameQuestionData::Chapter2SettingPlaceData(placeData);
}

std::string PlateChapterTable::PlaceData(bool firstSide, bool bowlShown, bool main, bool deco) const {
  return game == TycoonGameType::DessertGame
             ? TycoonGameQuestionData::SetChapter4SettingPlaceDefaultData(firstSide, bowlShown, main, deco)
             : TycoonGameQuestionData::SetChapter2SettingPlaceDefaultData(firstSide, bowlShown, main, deco);
}

std::string PlateChapterTable::DrinkData() const {
  return game == TycoonGameType::DessertGame ? TycoonGameQuestionData::Chapter4IcecreamData()
                                             : TycoonGameQuestionData::Chapter2WaterData();
}

std::string PlateChapterTable::ExtraData() const {
  return game == TycoonGameType::DessertGame ? TycoonGameQuestionData::Chapter4CoffeeData()
                                             : TycoonGameQuestionData::Chapter2CookieData();
}

int PlateChapterTable::SideOfData(const std::string& data) {
  const std::size_t bar = data.find('|');
  return data.substr(0, bar) == "1" ? 0 : 1;
}

int PlateChapterTable::SideOfSource(TycoonObjectType type) const {
  return type == source[0] ? 0 : type == source[1] ? 1 : -1;
}

int PlateChapterTable::SideOfBowlSource(TycoonObjectType type) const {
  return type == bowlSource[0] ? 0 : type == bowlSource[1] ? 1 : -1;
}

const PlateChapterTable& PlateChapterTable::Cooking() {
  static const PlateChapterTable table = [] {
    PlateChapterTable t;
    t.game = TycoonGameType::CookGame;
    t.source[0] = T::COOK_meat, t.source[1] = T::COOK_potato;
    t.cookerStation[0] = T::COOK_meatCreator, t.cookerStation[1] = T::COOK_potatoCreator;
    t.bowlSource[0] = T::COOK_meat_bowl, t.bowlSource[1] = T::COOK_potato_bowl;
    t.placeStation[0] = T::COOK_meat_bowl_place, t.placeStation[1] = T::COOK_potato_bowl_place;
    t.sideDish[0] = T::COOK_brocolli, t.sideDish[1] = T::COOK_carrot;
    t.discard[0] = D::Meat_Chapter2, t.discard[1] = D::Potato_Chapter2;
    t.drinkLook = T::COOK_water, t.extraLook = T::COOK_cookie;
    t.raw = C::RawMaterial_chapter2, t.decoration = C::Decoration_chapter2, t.bowl = C::Bowl_chapter2;
    t.plate = C::SettingItem_chapter2, t.drink = C::Water_chapter2, t.extra = C::Cookie_chapter2;
    t.bowlThreshold = TycoonCV::FoodBowlAutoSettingStageIndex;
    t.cookSound[0] = "Sounds/Chapter02/bake", t.cookSound[1] = "Sounds/Chapter02/boil";
    t.burntSound[0] = "Sounds/Chapter02/bake_broken", t.burntSound[1] = "Sounds/Chapter02/boil_broken";
    t.guidePointer = true;
    t.burntTutorial = true;
    return t;
  }();
  return table;
}

const PlateChapterTable& PlateChapterTable::Dessert() {
  static const PlateChapterTable table = [] {
    PlateChapterTable t;
    t.game = TycoonGameType::DessertGame;
    t.source[0] = T::DESSERT_waffle, t.source[1] = T::DESSERT_pancake;
    t.cookerStation[0] = T::DESSERT_waffleCreator, t.cookerStation[1] = T::DESSERT_pancakeCreator;
    t.bowlSource[0] = T::DESSERT_waffle_bowl, t.bowlSource[1] = T::DESSERT_pancake_bowl;
    t.placeStation[0] = T::DESSERT_waffle_bowl_place, t.placeStation[1] = T::DESSERT_pancake_bowl_place;
    t.sideDish[0] = T::DESSERT_waffledeco, t.sideDish[1] = T::DESSERT_pancakedeco;
    t.discard[0] = D::Waffle_Chapter4, t.discard[1] = D::Pancake_Chapter4;
    t.drinkLook = T::DESSERT_ICE, t.extraLook = T::DESSERT_coffee;
    t.raw = C::RawMaterial_chapter4, t.decoration = C::Decoration_chapter4, t.bowl = C::Bowl_chapter4;
    t.plate = C::SettingItem_chapter4, t.drink = C::Icecream_chapter4, t.extra = C::Coffee_chapter4;
    t.bowlThreshold = TycoonCV::DessertBowlAutoSettingStageIndex;
    t.cookSound[0] = t.cookSound[1] = "Sounds/Chapter04/bake";
    t.burntSound[0] = t.burntSound[1] = "Sounds/Chapter04/bake_broken";
    t.guidePointer = false;
    t.burntTutorial = false;
    return t;
  }();
  return table;
}
