#pragma once
// The tutorial scripts of a two-sided plate chapter share their operations: start a side's cooker,
// put a bowl down, add a side dish straight onto a prepared plate, hand a plate or a single item to
// the customers. The scene objects a script names are given in the scene description as paths under
// the scene root ("refs"), looked up when a tutorial is set up.
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameTutorialManager.h"

struct PlateChapterTable;
class PlateItemController;
class PlatePlaceItem;
class PlateRawmaterial;
class TycoonGameCompleteObjParent;
class TycoonGameObjectCreator;

class PlateTutorialManager : public TycoonGameTutorialManager {
 public:
  // Reference name -> path under the scene root.
  std::map<std::string, std::string> refs;

  const PlateChapterTable& chapter() const { return *chapter_; }
  // The targets and highlights of an index as the overlay would get them (with the preparations).
  void TutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                    std::vector<engine::Transform*>& smallList) {
    SetTutorialData(tutorialIndex, bigList, smallList);
  }
  // The references that name nothing in the scene.
  std::vector<std::string> MissingRefs() const;

 protected:
  explicit PlateTutorialManager(const PlateChapterTable& table) : chapter_(&table) {}

  engine::Transform* RefTransform(const std::string& name) const;
  template <typename T>
  T* Ref(const std::string& name) const {
    engine::Transform* found = RefTransform(name);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
  }
  // The first order bubble of the first customer slot, and that customer's effect start.
  static engine::Transform* FirstBubble();
  static engine::Transform* FirstCustomerEffectStart();
  static PlateItemController* Controller();

  // Appends a target at the transform (an operation, or none), or a highlight; a missing object adds
  // nothing, with a log line, so the lists come up short.
  void Target(std::vector<QuillbitTutorialTargetInformation>& bigList, engine::Transform* at, const char* method,
              const char* what);
  void Highlight(std::vector<engine::Transform*>& smallList, engine::Transform* at, const char* what);
  template <typename T>
  static engine::Transform* At(T* component) {
    return component ? component->transform() : nullptr;
  }

  // The shared operations; side 0 is the first side.
  void SetCookerOfSide(int side);
  void SetBowlOfSide(int side);
  void AddSideDish(PlatePlaceItem* item, int side);
  void SendPlate(PlatePlaceItem* item);
  void SendSingle(TycoonGameCompleteObjParent* item, TycoonCompleteItemType type, const std::string& data);
  void SendFood(PlateRawmaterial* food, int side);
  void CreateWith(TycoonGameObjectCreator* creator);
  // A plate of the side shown on the item: its bowl and main dish, without the place knowing.
  void PreparePlate(PlatePlaceItem* item, int side);

 private:
  const PlateChapterTable* chapter_;
};
