/*
 * Writes stage items as texts of fields joined by '|', with a fixed field count and order per
 * chapter: 5 in chapter 1, 6 in chapters 2 and 4, 7 in chapters 3 and 5, and 10 in chapter 6.
 * Items made at the setting place are built in two steps: a SetChapter…DefaultData method writes
 * the item's own fields, and the matching SettingPlaceData method adds the fields of the other
 * item kinds as unused. Side items have their whole text written directly.
 */
#include "tycoon/TycoonGameQuestionData.h"

namespace {

const char* Flag(bool on) { return on ? "1" : "0"; }

// The separator is left out while the text is empty, so an empty first field would vanish and
// shift the rest. The callers here pass only non-empty fields.
std::string Join(std::initializer_list<std::string> fields) {
  std::string text;
  for (const std::string& field : fields) {
    if (!text.empty()) text += '|';
    text += field;
  }
  return text;
}

// The optional layers by (k % 24) % 8: none, 1, 2, 3, 1+2, 1+3, 2+3, 1+2+3.
constexpr bool kLayers[8][3] = {{false, false, false}, {true, false, false}, {false, true, false},
                                {false, false, true},  {true, true, false},  {true, false, true},
                                {false, true, true},   {true, true, true}};

}  // namespace

// Splits k into three independent choices, 3 x 8 x 3 = 72 in total. For k = 45, first is 45 / 24 =
// 1 and m is 21; 21 % 8 = 5 selects layers 1 and 3, and 21 / 8 - 1 gives sub 1. A sub of -1 means
// none. Outside 0 to 71 the default combination is returned.
TycoonGameQuestionData::LayerCombination TycoonGameQuestionData::Combination(int k) {
  LayerCombination combination;
  if (k < 0 || k > 71) return combination;
  const int m = k % 24;
  combination.first = k / 24;
  combination.layer1 = kLayers[m % 8][0];
  combination.layer2 = kLayers[m % 8][1];
  combination.layer3 = kLayers[m % 8][2];
  combination.sub = m / 8 - 1;
  return combination;
}

// Field order in chapter 1 is paint index, wood, nail, screw, rope. The other two kinds put -1 in
// the first field, as 0 can be a paint index.
std::string TycoonGameQuestionData::Chapter1PaintData(int paintIndex) { return std::to_string(paintIndex) + "|0|0|0|0"; }

std::string TycoonGameQuestionData::SetChapter1SettingPlaceDefaultData(bool wood, bool nail, bool screw) {
  return Join({Flag(wood), Flag(nail), Flag(screw)});
}

std::string TycoonGameQuestionData::Chapter1SettingPlaceData(const std::string& defaultData) {
  return "-1|" + defaultData + "|0";
}

std::string TycoonGameQuestionData::Chapter1RopeData() { return "-1|0|0|0|1"; }

std::string TycoonGameQuestionData::SetChapter2SettingPlaceDefaultData(bool isMeat, bool bowl, bool rawMaterial,
                                                                      bool deco) {
  return Join({Flag(isMeat), Flag(bowl), Flag(rawMaterial), Flag(deco)});
}

// The two zeros are the water and cookie fields, which the methods below set instead.
std::string TycoonGameQuestionData::Chapter2SettingPlaceData(const std::string& defaultData) {
  return defaultData + "|0|0";
}

std::string TycoonGameQuestionData::Chapter2WaterData() { return "0|0|0|0|1|0"; }
std::string TycoonGameQuestionData::Chapter2CookieData() { return "0|0|0|0|0|1"; }

std::string TycoonGameQuestionData::SetChapter3SettingPlaceDefaultData(int color, bool mainMat1, bool mainMat2,
                                                                      bool mainMat3, int subMat) {
  return Join({std::to_string(color), Flag(mainMat1), Flag(mainMat2), Flag(mainMat3), std::to_string(subMat)});
}

// Tests the range itself, because Combination answers a bad number with a default that looks like
// a real item. Here it gives an empty string. Item 45 gives "1|1|0|1|1".
std::string TycoonGameQuestionData::SetChapter3SettingPlaceDefaultData(int itemNumber) {
  if (itemNumber < 0 || itemNumber > 71) return std::string();
  const LayerCombination c = Combination(itemNumber);
  return SetChapter3SettingPlaceDefaultData(c.first, c.layer1, c.layer2, c.layer3, c.sub);
}

// Adds the water flag and the small plant field, making 7. Item 45 becomes "1|1|0|1|1|0|-1".
std::string TycoonGameQuestionData::Chapter3SettingPlaceData(const std::string& defaultData) {
  return defaultData + "|0|-1";
}

std::string TycoonGameQuestionData::Chapter3WaterData() { return "-1|0|0|0|-1|1|-1"; }

// The last field has three states: -1 for no small plant, 0 or 1 for one without or with the small
// flowerpot.
std::string TycoonGameQuestionData::Chapter3SmallPlantsData(bool small_flowerpot) {
  return std::string("-1|0|0|0|-1|0|") + Flag(small_flowerpot);
}

// Chapter 4 shares the layout of chapter 2, so a change to the field order there changes both.
std::string TycoonGameQuestionData::SetChapter4SettingPlaceDefaultData(bool isMeat, bool bowl, bool rawMaterial,
                                                                      bool deco) {
  return SetChapter2SettingPlaceDefaultData(isMeat, bowl, rawMaterial, deco);
}

std::string TycoonGameQuestionData::Chapter4SettingPlaceData(const std::string& defaultData) {
  return Chapter2SettingPlaceData(defaultData);
}

std::string TycoonGameQuestionData::Chapter4IcecreamData() { return "0|0|0|0|1|0"; }
std::string TycoonGameQuestionData::Chapter4CoffeeData() { return "0|0|0|0|0|1"; }

// Uses the layout of chapter 3: main takes the place of color, the garnishes that of the main
// materials and source that of subMat.
std::string TycoonGameQuestionData::SetChapter5SettingPlaceDefaultData(int main, bool garnish1, bool garnish2,
                                                                      bool garnish3, int source) {
  return SetChapter3SettingPlaceDefaultData(main, garnish1, garnish2, garnish3, source);
}

std::string TycoonGameQuestionData::SetChapter5SettingPlaceDefaultData(int itemNumber) {
  return SetChapter3SettingPlaceDefaultData(itemNumber);
}

std::string TycoonGameQuestionData::Chapter5SettingPlaceData(const std::string& defaultData) {
  return Chapter3SettingPlaceData(defaultData);
}

std::string TycoonGameQuestionData::Chapter5DrinkData() { return "-1|0|0|0|-1|1|-1"; }

std::string TycoonGameQuestionData::Chapter5RiceData(bool deco) {
  return std::string("-1|0|0|0|-1|0|") + Flag(deco);
}

// Field 1 marks the chicken and 2 to 5 its garnishes; 6 to 8 belong to the shrimp, 9 is the drink
// and 10 the cake. The chicken needs its own marker because it may have no garnish at all.
std::string TycoonGameQuestionData::Chapter6ChickenData(bool garnish1, bool garnish2, bool garnish3, bool garnish4) {
  return Join({"1", Flag(garnish1), Flag(garnish2), Flag(garnish3), Flag(garnish4), "0|0|0|0|0"});
}

// There is no separate marker as for the chicken: with all three arguments false the text is ten
// zeros.
std::string TycoonGameQuestionData::Chapter6ShrimpData(bool rawMaterial, bool garnish1, bool garnish2) {
  return Join({"0|0|0|0|0", Flag(rawMaterial), Flag(garnish1), Flag(garnish2), "0|0"});
}

std::string TycoonGameQuestionData::Chapter6DrinkData() { return "0|0|0|0|0|0|0|0|1|0"; }
std::string TycoonGameQuestionData::Chapter6CakeData() { return "0|0|0|0|0|0|0|0|0|1"; }
