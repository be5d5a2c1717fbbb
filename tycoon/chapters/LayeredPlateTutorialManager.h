#pragma once
// The first-play tutorial script of a layered-plate chapter. While a chapter tutorial runs the stations
// ignore taps, so the script's actions work on the scene objects directly: the plate item, the
// automatic creator's first item and the processing creator with its item. Serving goes through the
// session's station controller as a player's tap does. The chapter classes name the fields and
// the actions, and fill the target lists.
#include <array>
#include <string>
#include <vector>

#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameTutorialManager.h"

class LayeredPlateDressedObject;
class LayeredPlateSettingPlaceItem;
class TycoonGameCompleteObjParent;
class TycoonGameCreatedObject;
class TycoonGameObjectCreator;
struct LayeredPlateChapter;

class LayeredPlateTutorialManager : public TycoonGameTutorialManager {
 public:
  // The in-game screen's goal icon, fail-condition icon and the two treat buttons.
  std::array<engine::Transform*, 4> screenSpots{};
  // The base station, the three first-layer, three optional-layer, two sub-layer stations, then the
  // dressing station.
  std::array<engine::Transform*, 10> stationSpots{};
  LayeredPlateSettingPlaceItem* plateItem = nullptr;
  TycoonGameObjectCreator* autoCreator = nullptr;
  LayeredPlateDressedObject* autoItem = nullptr;
  TycoonGameObjectCreator* processingCreator = nullptr;
  TycoonGameCreatedObject* processedItem = nullptr;

  // Finds the scene objects through the session's station controller (once); the first script does it.
  void BindScene();

  // The actions, by what they do.
  void PutBase();
  void PutFirst(int index);
  void PutOptional(int layer);
  void PutSub(int sub);
  void ServePlate();
  void ServeAutoItem(bool dressed);
  void DressAutoItem();
  void StartProcessing();
  void ExposeProcessed();
  void ServeProcessed();

 protected:
  explicit LayeredPlateTutorialManager(const LayeredPlateChapter& chapter) : chapter_(chapter) {}

  // A target at a spot; an empty method is a mark without action.
  void Target(std::vector<QuillbitTutorialTargetInformation>& bigList, engine::Vec3 at, const char* method = "",
              float wait = 0);
  static engine::Vec3 At(const engine::Transform* spot);
  static engine::Vec3 At(const engine::Component* part) { return At(part ? part->transform() : nullptr); }
  // The spot lifted by a twentieth of the screen height, so the hand does not hide the station.
  static engine::Vec3 Raised(const engine::Transform* spot);
  static engine::Vec3 Raised(const engine::Component* part) { return Raised(part ? part->transform() : nullptr); }
  // The processing creator's script: start filling, mark it while the overlay waits the fill, show
  // the filled item at once.
  void ProcessingTargets(std::vector<QuillbitTutorialTargetInformation>& bigList, const char* start,
                         const char* expose);
  // The first bubble of the first customer slot.
  static engine::Transform* FirstBubble();

 private:
  void Serve(TycoonGameCompleteObjParent* target, TycoonCompleteItemType kind, std::string text);
  void Play(const std::string& sound) const;
  const LayeredPlateChapter& chapter_;
  bool bound_ = false;
};
