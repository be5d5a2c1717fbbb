#pragma once
// The base of each chapter's station controller. It turns the player's taps into one of three hooks
// by what the tap hit (a station, a finished item, anything else), keeps the items in transit, and
// hands finished items to a serving place of the chapter or to the customers. Stations sit on the
// TycoonReady layer, finished items on TycoonComplete.
#include <functional>
#include <list>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RaycastHit.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonObjectType.h"

class TycoonGameCompleteObjParent;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class TycoonItemController : public engine::Component {
 public:
  // The camera taps are cast through, and the layer masks of tappable stations and finished items.
  engine::Camera* myCam = nullptr;
  int ReadyMask = 0;
  int CompleteMask = 0;
  bool IsValidController = false;
  bool IsPause = false;
  // The items in transit; a list, so a record handed to the customers stays where it is.
  std::list<TycoonCompleteItemInfo> gameInfoList;
  // Which of the chapter's optional stations this stage opens, as the session built them.
  std::vector<bool> stationFlags;

  void Initialize(const std::vector<bool>& values);
  void GameStart() { IsValidController = true; }
  void GameEnd() { IsValidController = false; }
  void Pause(bool state);

  // The record of target, reused with the new type and data (its discard state kept), else a new one.
  TycoonCompleteItemInfo& CreateItemInfo(TycoonCompleteItemType t, std::string data, engine::GameObject* target);
  void RelayToSettingPlace(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) {
    RealyToSettingPlaceListener(info, callbackObj);
  }
  // To the customers, through the spawner; a taking customer takes the record off the list.
  void RelayToReceiver(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj);
  // Takes the record off the list (a delivered or thrown-away item).
  void RemoveItemInfo(const TycoonCompleteItemInfo* info);
  void SetCooker(TycoonObjectType type) { SetCookerListener(type); }
  void SetOpenBowl(TycoonObjectType type) { SetOpenBowlListener(type); }

  // One tap at a screen position; ignored before the game, after it, while paused and while a
  // chapter tutorial runs.
  void TouchProcess(engine::Vec3 touchPos);
  // One or two touches ending in this frame, each processed; with no touch the mouse press.
  void Update() override;

 protected:
  virtual void InitializeListener(const std::vector<bool>& values) { (void)values; }
  virtual void TouchedReadyObject(const engine::RaycastHit& hit) { (void)hit; }
  virtual void TouchedCompleteObject(const engine::RaycastHit& hit) { (void)hit; }
  virtual void TouchedNormal(const engine::RaycastHit& hit) { (void)hit; }
  virtual void PauseListener(bool state) { (void)state; }
  virtual void RealyToSettingPlaceListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) {
    (void)info;
    (void)callbackObj;
  }
  virtual void SetCookerListener(TycoonObjectType type) { (void)type; }

  // What a serving place's answer does to the item handed to it: taken (0) tells the item and takes
  // its record off the list, refused (1) tells the item; an item handed on without an object hears
  // nothing.
  std::function<void(int)> PlaceAnswer(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj);
  virtual void SetOpenBowlListener(TycoonObjectType type) { (void)type; }
};
