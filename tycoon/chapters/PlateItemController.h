#pragma once
// The station controller of a two-sided plate chapter. Each side has a source that starts its
// cookers, a bowl source, a side-dish source and serving places; done food, bowls and side dishes
// are put together on a place into a plate, which goes to the customers with the two single items of
// the creators. Which stations a stage uses follows the session's six open flags (first side, its
// side dish, second side, its side dish, drink, extra) and the Amount of each station at the
// player's level.
#include <string>
#include <vector>

#include "tycoon/TycoonItemController.h"

struct PlateChapterTable;
class PlateCooker;
class PlateServingPlace;
class TycoonGameObjectCreator;

class PlateItemController : public TycoonItemController {
 public:
  const PlateChapterTable& chapter() const { return *chapter_; }

  // The drink and the extra creator.
  TycoonGameObjectCreator* drinkCreator = nullptr;
  TycoonGameObjectCreator* extraCreator = nullptr;
  // Per side: the side-dish, main dish and bowl sources.
  engine::GameObject* Go_DecoCreator[2]{};
  engine::GameObject* Go_MainCreator[2]{};
  engine::GameObject* Go_BowlCreator[2]{};
  // Per side: every cooker and place of the scene, and those in use in this stage, in scene order.
  std::vector<PlateCooker*> cookers[2];
  std::vector<PlateServingPlace*> places[2];
  std::vector<PlateCooker*> useCookers[2];
  std::vector<PlateServingPlace*> usePlaces[2];

  // Finds the chapter's stations in the scene; done once, before the first set-up.
  void BindStations();
  // The first idle cooker of the list starts cooking at the type's look.
  void SettingToCooker(const std::vector<PlateCooker*>& list, TycoonObjectType type);
  // The first place of the list without a bowl gets one at the type's look.
  void SettingToOpenBowl(const std::vector<PlateServingPlace*>& list, TycoonObjectType type);
  // In the early stages every place in use gets its bowl by itself.
  void AutoSettingToSettingPlace();
  // Whether the stage places bowls by itself.
  bool AutoBowls() const;

 protected:
  explicit PlateItemController(const PlateChapterTable& table) : chapter_(&table) {}

  void InitializeListener(const std::vector<bool>& values) override;
  void TouchedReadyObject(const engine::RaycastHit& hit) override;
  void TouchedCompleteObject(const engine::RaycastHit& hit) override;
  void TouchedNormal(const engine::RaycastHit& hit) override { (void)hit; }
  void PauseListener(bool state) override;
  void RealyToSettingPlaceListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) override;
  void SetCookerListener(TycoonObjectType type) override;
  void SetOpenBowlListener(TycoonObjectType type) override;

 private:
  void SetSettingPlace(const std::vector<PlateServingPlace*>& list, int side, TycoonCompleteItemInfo& info,
                       TycoonGameCompleteObjParent* callbackObj);
  // Where the guide points when a side dish finds no plate.
  void GuideForSideDish(int side);
  void UseStations(int side, bool open);
  void GuideOff();

  const PlateChapterTable* chapter_;
  bool bound_ = false;
};
