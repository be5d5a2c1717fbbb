#pragma once
// What tells the cooking and the dessert chapter apart: both serve two sides of plates (a bowl, a
// main dish cooked on the side's cookers, an optional side dish) plus two single items from
// creators, by the same rules. Side 0 is the first side (meat, waffle), side 1 the second (potato,
// pancake); in item texts the first side is written 1 and the second 0.
#include <string>

#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameObjectTypeForDrop.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"

struct PlateChapterTable {
  TycoonGameType game = TycoonGameType::None;
  // Per side.
  TycoonObjectType source[2]{};       // the main dish source and its look
  TycoonObjectType cookerStation[2]{};  // the cookers' time and amount
  TycoonObjectType bowlSource[2]{};   // the bowl source and its look
  TycoonObjectType placeStation[2]{};  // the serving places' amount
  TycoonObjectType sideDish[2]{};     // the side-dish source and its look
  TycoonGameObjectTypeForDrop discard[2]{};
  // The single items: the drink and the extra, their looks and the station whose items carry them.
  TycoonObjectType drinkLook = TycoonObjectType::None;
  TycoonObjectType extraLook = TycoonObjectType::None;
  TycoonCompleteItemType raw{}, decoration{}, bowl{}, plate{}, drink{}, extra{};
  // Below this stage index every place gets its bowl by itself.
  int bowlThreshold = 0;
  // "Sounds/..." played when a side's cooking starts and when its food burns.
  std::string cookSound[2];
  std::string burntSound[2];
  // The cooking chapter points the guide at what a relay lacks; the dessert chapter does not.
  bool guidePointer = false;
  // The shared burnt-item tutorial plays on a burnt cooker.
  bool burntTutorial = false;

  std::string PlateData(const std::string& placeData) const;
  std::string PlaceData(bool firstSide, bool bowl, bool main, bool deco) const;
  std::string DrinkData() const;
  std::string ExtraData() const;
  // The side a text's first field names: 0 for 1 (first side), 1 otherwise.
  static int SideOfData(const std::string& data);
  // 0 or 1 for the two sources of each kind; -1 for any other station.
  int SideOfSource(TycoonObjectType type) const;
  int SideOfBowlSource(TycoonObjectType type) const;

  static const PlateChapterTable& Cooking();
  static const PlateChapterTable& Dessert();
};
