#pragma once
// The repair chapter's station controller: work benches turn wood into board pieces, baskets put a
// board together from wood, a nail and a screw, the paint mixer makes pots of paint, and an
// automatic creator makes rope. Its stations are found in the scene when it is initialised, in scene
// order, where the scene did not set them.
#include <vector>

#include "tycoon/TycoonItemController.h"

class PaintMixer;
class RepairGame_RawmaterialProcessor;
class RepairGame_SettingPlace;
class TycoonGameObjectCreator;

class RepairItemController : public TycoonItemController {
 public:
  engine::GameObject* Go_MixerGuide = nullptr;
  PaintMixer* mixer = nullptr;
  TycoonGameObjectCreator* auto_creator = nullptr;
  engine::GameObject* Go_NailCreator = nullptr;
  engine::GameObject* Go_ScrewCreator = nullptr;
  std::vector<RepairGame_SettingPlace*> settingPlace;
  std::vector<RepairGame_RawmaterialProcessor*> fixers;
  std::vector<RepairGame_RawmaterialProcessor*> UseFixers;
  std::vector<RepairGame_SettingPlace*> UseSettingPlace;

  // The player's progress: the profile's current stage, else the developer harness's test stage,
  // else 0. The mixing guide and the second colour follow it, not the stage being played.
  static int ReferenceStage();

 protected:
  void InitializeListener(const std::vector<bool>& values) override;
  void TouchedReadyObject(const engine::RaycastHit& hit) override;
  void TouchedCompleteObject(const engine::RaycastHit& hit) override;
  void TouchedNormal(const engine::RaycastHit& hit) override;
  void PauseListener(bool state) override;
  void RealyToSettingPlaceListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) override;

 private:
  // The stations the scene did not set, from the running scene.
  void FindStations();
  // The answer of a basket to an offered item.
  void BasketAnswer(int answer, TycoonCompleteItemInfo* info, TycoonGameCompleteObjParent* callbackObj);
};
