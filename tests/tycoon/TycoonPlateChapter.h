#pragma once
// A cooking or dessert stage entered through the tycoon kit on the chapter's shipped scene, with
// small balance rows: every station open, cookers taking 3 s, two cookers and two serving places a
// side, automatic drinks and touch-made extras. Names follow the chapter table: the first side's
// stations are "<First>Cooker0", "<First>Place0/Item", "<First>Source" and so on.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "tycoon_screens/TycoonUpgradeInformation.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonObjectType.h"
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateCooker.h"
#include "tycoon/chapters/PlateItemController.h"
#include "tycoon/chapters/PlatePlaceItem.h"
#include "tycoon/chapters/PlateServingPlace.h"

namespace plate_test {

using Kit = test::TycoonSessionKit;

inline bool IsCooking(const PlateChapterTable& t) { return t.game == TycoonGameType::CookGame; }

// "Meat" / "Potato", or "Waffle" / "Pancake".
inline std::string SideName(const PlateChapterTable& t, int side) {
  if (IsCooking(t)) return side == 0 ? "Meat" : "Potato";
  return side == 0 ? "Waffle" : "Pancake";
}
inline std::string DecoName(const PlateChapterTable& t, int side) {
  if (IsCooking(t)) return side == 0 ? "Brocolli" : "Carrot";
  return side == 0 ? "WaffleDeco" : "PancakeDeco";
}
inline std::string Name(TycoonObjectType type) { return std::string(TycoonObjectTypeName(type)); }

// Balance rows: name,level0..level4.
inline std::string Rows(const std::vector<std::pair<TycoonObjectType, int>>& rows) {
  std::string text;
  for (const auto& [type, value] : rows) {
    if (!text.empty()) text += "\n";
    const std::string v = std::to_string(value);
    text += Name(type) + "," + v + "," + v + "," + v + "," + v + "," + v;
  }
  return text;
}

struct StageOptions {
  int stageIndex = 0;
  int failColumn = 0;
  // One customer who wants the first side's plate with its side dish and never leaves.
  std::string sequence = "0~2_0_0_60_1-1~60";
  int cookers = 2;
  int places = 2;
  // The OpenLevel rows; empty opens everything.
  std::string openLevel;
  // Station upgrade levels of the player.
  std::vector<std::pair<TycoonObjectType, int>> upgrades;
  StageOptions& Index(int value) {
    stageIndex = value;
    return *this;
  }
  StageOptions& Fail(int column) {
    failColumn = column;
    return *this;
  }
  StageOptions& Sequence(std::string value) {
    sequence = std::move(value);
    return *this;
  }
};

struct PlateStage {
  explicit PlateStage(const PlateChapterTable& chapter, StageOptions options = {}) : t(chapter) {
    const TycoonObjectType creator = IsCooking(t) ? TycoonObjectType::COOK_waterCreator : TycoonObjectType::DESSERT_ICECreator;
    const TycoonObjectType oven = IsCooking(t) ? TycoonObjectType::COOK_oven : TycoonObjectType::DESSERT_coffeeCreator;
    const TycoonObjectType ovenPlaces =
        IsCooking(t) ? TycoonObjectType::COOK_cookie_place : TycoonObjectType::DESSERT_coffee_place;
    kit.Table("Time", Rows({{t.cookerStation[0], 3}, {t.cookerStation[1], 3}, {creator, 2}, {oven, 2}}));
    kit.Table("Amount", Rows({{t.cookerStation[0], options.cookers},
                              {t.cookerStation[1], options.cookers},
                              {t.placeStation[0], options.places},
                              {t.placeStation[1], options.places},
                              {creator, 2},
                              {ovenPlaces, 2}}));
    if (!options.openLevel.empty()) kit.Table("OpenLevel", options.openLevel);
    // Sub-stage B of a score stage: the session starts no first-play tutorial.
    kit.StageFile(options.stageIndex, 1,
                  Kit::Stage()
                      .Chapter(static_cast<int>(t.game))
                      .FailColumn(options.failColumn)
                      .Limit(300)
                      .Sequence(options.sequence));
    Kit::Profile profile;
    profile.currentStageIndex = options.stageIndex;
    profile.clearedTutorials = {26, 27, 28};
    User& user = kit.Player(profile);
    for (const auto& [type, level] : options.upgrades) user.TycoonUpgradeInfo.emplace_back(t.game, type, level);
    entered = kit.Enter(options.stageIndex, 1);
    if (entered) controller = dynamic_cast<PlateItemController*>(kit.session()->controller);
  }

  bool Start() { return controller && kit.Start(); }
  engine::GameObject* Find(const std::string& path) { return kit.harness().Find("TycoonGame/" + path); }
  bool Tap(const std::string& path) { return kit.Tap("TycoonGame/" + path); }
  PlateCooker& Cooker(int side, int i) { return *controller->cookers[side][static_cast<std::size_t>(i)]; }
  PlateServingPlace& Place(int side, int i) { return *controller->places[side][static_cast<std::size_t>(i)]; }
  PlatePlaceItem& Plate(int side, int i) { return *Place(side, i).childItem; }
  std::string Source(int side) const { return SideName(t, side) + "Source"; }
  std::string BowlSource(int side) const { return SideName(t, side) + "BowlSource"; }
  std::string DecoSource(int side) const { return DecoName(t, side) + "Source"; }
  std::string CookerItem(int side, int i) const {
    return SideName(t, side) + "Cooker" + std::to_string(i) + "/Item0";
  }
  std::string PlatePath(int side, int i) const { return SideName(t, side) + "Place" + std::to_string(i) + "/Item"; }
  // Starts the first idle cooker of the side and lets the food cook done.
  void CookDone(int side) {
    Tap(Source(side));
    kit.Run(3.1);
  }
  // Until the first customer stands with its order.
  bool CustomerWaits() {
    return kit.harness().RunUntil([&] { return kit.CustomersInUse() > 0 && !kit.Customer(0).walking; }, 20);
  }
  bool FirstOrderDelivered() {
    const Kit::CustomerView view = kit.Customer(0);
    return !view.delivered.empty() && view.delivered[0];
  }
  std::vector<TycoonGameManager::FailCall>& Fails() { return kit.session()->failCalls; }

  const PlateChapterTable& t;
  Kit kit;
  bool entered = false;
  PlateItemController* controller = nullptr;
};

}  // namespace plate_test
