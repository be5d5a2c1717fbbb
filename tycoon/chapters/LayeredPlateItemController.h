#pragma once
// The station controller of a layered-plate chapter: station taps put layers on the one plate, a tap
// on the processing creator takes its filled item, the dressing station dresses the last shown
// undressed item of the automatic creator, and taps on the plate or a created item serve it. The
// chapter classes name the fields; the stations are found in the scene by their types when the
// session initialises the controller.
#include <array>
#include <string>
#include <vector>

#include "tycoon/TycoonItemController.h"

class LayeredPlateDressedObject;
class LayeredPlateSettingPlace;
class TycoonGameObjectCreator;
struct LayeredPlateChapter;

class LayeredPlateItemController : public TycoonItemController {
 public:
  // The three first-layer, three optional-layer and two sub-layer stations, then the dressing station.
  std::array<engine::GameObject*, 9> stations{};
  // The base station (pot or dish): always open, so not among the flagged stations.
  engine::GameObject* baseStation = nullptr;
  LayeredPlateSettingPlace* plate = nullptr;
  TycoonGameObjectCreator* processingCreator = nullptr;
  TycoonGameObjectCreator* autoCreator = nullptr;
  std::vector<LayeredPlateDressedObject*> dressables;

  const LayeredPlateChapter& chapter() const { return chapter_; }
  // Finds the stations in the scene (once); InitializeListener does it first.
  void BindScene();

 protected:
  explicit LayeredPlateItemController(const LayeredPlateChapter& chapter) : chapter_(chapter) {}

  void InitializeListener(const std::vector<bool>& values) override;
  void TouchedReadyObject(const engine::RaycastHit& hit) override;
  void TouchedCompleteObject(const engine::RaycastHit& hit) override;
  void PauseListener(bool state) override;
  void RealyToSettingPlaceListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) override;

 private:
  void RelayLayer(TycoonCompleteItemType type, std::string data, engine::GameObject* target, const std::string& sound);
  void DressLast();
  void HideGuide() const;
  const LayeredPlateChapter& chapter_;
  bool bound_ = false;
};
