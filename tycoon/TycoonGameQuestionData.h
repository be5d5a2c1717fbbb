#pragma once
// One order item of one customer: the text a delivered item must equal, and whether it came.
//
// Item texts are integer fields joined by '|' (5, 6, 7, 6, 7 and 10 fields for chapters 1 to 6): flags
// are 1 or 0, choices -1 for none. The stations build the served side with the same operations.
#include <string>

struct TycoonGameQuestionData {
  explicit TycoonGameQuestionData(std::string data_) : data(std::move(data_)) {}
  void Success() { success = true; }

  bool success = false;
  std::string data;

  // The layers of pot or dish k (0 to 71) of chapters 3 and 5: the first field k / 24, the optional
  // layers by (k % 24) % 8, the sub material or sauce by (k % 24) / 8 (none, first, second).
  struct LayerCombination {
    int first = 0;
    bool layer1 = false, layer2 = false, layer3 = false;
    int sub = -1;
  };
  static LayerCombination Combination(int k);

  // Chapter 1: paint colour | wood | nail | screw | rope.
  static std::string Chapter1PaintData(int paintIndex);
  static std::string SetChapter1SettingPlaceDefaultData(bool wood, bool nail, bool screw);
  static std::string Chapter1SettingPlaceData(const std::string& defaultData);
  static std::string Chapter1RopeData();

  // Chapter 2: meat (1) or potato (0) | bowl | raw material | decoration | water | cookie.
  static std::string SetChapter2SettingPlaceDefaultData(bool isMeat, bool bowl, bool rawMaterial, bool deco);
  static std::string Chapter2SettingPlaceData(const std::string& defaultData);
  static std::string Chapter2WaterData();
  static std::string Chapter2CookieData();

  // Chapter 3: colour | main material 1 | 2 | 3 | sub material | water | small flower pot.
  static std::string SetChapter3SettingPlaceDefaultData(int color, bool mainMat1, bool mainMat2, bool mainMat3,
                                                        int subMat);
  // The pot of order number k (0 to 71); "" outside.
  static std::string SetChapter3SettingPlaceDefaultData(int itemNumber);
  static std::string Chapter3SettingPlaceData(const std::string& defaultData);
  static std::string Chapter3WaterData();
  static std::string Chapter3SmallPlantsData(bool small_flowerpot);

  // Chapter 4: waffle (1) or pancake (0) | bowl | raw material | decoration | ice cream | coffee.
  static std::string SetChapter4SettingPlaceDefaultData(bool isMeat, bool bowl, bool rawMaterial, bool deco);
  static std::string Chapter4SettingPlaceData(const std::string& defaultData);
  static std::string Chapter4IcecreamData();
  static std::string Chapter4CoffeeData();

  // Chapter 5: main | garnish 1 | 2 | 3 | sauce | drink | rice decoration.
  static std::string SetChapter5SettingPlaceDefaultData(int main, bool garnish1, bool garnish2, bool garnish3,
                                                        int source);
  // The dish of order number k (0 to 71); "" outside.
  static std::string SetChapter5SettingPlaceDefaultData(int itemNumber);
  static std::string Chapter5SettingPlaceData(const std::string& defaultData);
  static std::string Chapter5DrinkData();
  static std::string Chapter5RiceData(bool deco);

  // Chapter 6: chicken | chicken garnish 1 to 4 | shrimp | shrimp garnish 1 | 2 | drink | cake.
  static std::string Chapter6ChickenData(bool garnish1, bool garnish2, bool garnish3, bool garnish4);
  static std::string Chapter6ShrimpData(bool rawMaterial, bool garnish1, bool garnish2);
  static std::string Chapter6DrinkData();
  static std::string Chapter6CakeData();
};
