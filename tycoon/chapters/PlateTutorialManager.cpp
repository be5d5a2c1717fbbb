/*
 * Supplies the steps that a chapter's tutorial scripts are put together from. Target and Highlight
 * fill the lists for the overlay, and the operations carry out what a step does. Some operations
 * go through the session's controller, fetched anew on each call; PreparePlate and AddSideDish
 * draw straight onto an item instead. SendPlate works from the item's Data, so a plate has to be
 * drawn before it is sent.
 */
#include "tycoon/chapters/PlateTutorialManager.h"

#include "engine/Log.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateItemController.h"
#include "tycoon/chapters/PlatePlaceItem.h"
#include "tycoon/chapters/PlateRawmaterial.h"

// Searches the scene on each call and keeps nothing, so the result follows the scene as it is now.
// An unknown name and a path that leads nowhere both give null.
engine::Transform* PlateTutorialManager::RefTransform(const std::string& name) const {
  const auto found = refs.find(name);
  if (found == refs.end()) return nullptr;
  engine::Transform* root = const_cast<PlateTutorialManager*>(this)->transform()->root();
  return root ? root->Find(found->second) : nullptr;
}

// Tests the paths only: an object that exists but lacks the component a script asks for is not
// listed.
std::vector<std::string> PlateTutorialManager::MissingRefs() const {
  std::vector<std::string> missing;
  for (const auto& [name, path] : refs)
    if (!RefTransform(name)) missing.push_back(name + " (" + path + ")");
  return missing;
}

// Null when the spawner, the first slot or its first bubble is absent; Target and Highlight turn
// that null into a log line.
engine::Transform* PlateTutorialManager::FirstBubble() {
  TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
  if (!spawner || spawner->Receivers.empty() || !spawner->Receivers[0]) return nullptr;
  const Tycoon_Receiver* slot = spawner->Receivers[0];
  return slot->QuestionUI.empty() || !slot->QuestionUI[0] ? nullptr : slot->QuestionUI[0]->transform();
}

engine::Transform* PlateTutorialManager::FirstCustomerEffectStart() {
  TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
  if (!spawner || spawner->Receivers.empty() || !spawner->Receivers[0]) return nullptr;
  return spawner->Receivers[0]->EffectStart;
}

// Also null when the session runs a controller of another kind, so callers have to check.
PlateItemController* PlateTutorialManager::Controller() {
  TycoonGameManager* session = TycoonGameManager::Instance();
  return session ? dynamic_cast<PlateItemController*>(session->controller) : nullptr;
}

void PlateTutorialManager::Target(std::vector<QuillbitTutorialTargetInformation>& bigList, engine::Transform* at,
                                  const char* method, const char* what) {
  if (!at) {
    engine::Log::Error(gameObject()->name() + ": the tutorial's target " + what + " is not in the scene");
    return;
  }
  // Receiver and method go together: without a method name the target gets a null receiver and an
  // empty name.
  bigList.emplace_back(at->position(), method ? this : nullptr, method ? method : "", 0.0f);
}

void PlateTutorialManager::Highlight(std::vector<engine::Transform*>& smallList, engine::Transform* at,
                                     const char* what) {
  if (!at) {
    engine::Log::Error(gameObject()->name() + ": the tutorial's highlight " + what + " is not in the scene");
    return;
  }
  smallList.push_back(at);
}

// The tap sound comes before the controller check, so it is heard even when no cooker can be
// started.
void PlateTutorialManager::SetCookerOfSide(int side) {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  if (PlateItemController* controller = Controller()) controller->SetCooker(chapter_->source[side]);
}

void PlateTutorialManager::SetBowlOfSide(int side) {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  if (PlateItemController* controller = Controller()) controller->SetOpenBowl(chapter_->bowlSource[side]);
}

// The item's Data gains the side dish, but the serving place's SetDecoration stays as it was.
void PlateTutorialManager::AddSideDish(PlatePlaceItem* item, int side) {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  if (item) item->OpenDecoration(TycoonCV::UpgradeItemSpriteIndex(chapter_->sideDish[side]));
}

void PlateTutorialManager::SendPlate(PlatePlaceItem* item) {
  PlateItemController* controller = Controller();
  if (!controller || !item) return;
  controller->RelayToReceiver(
      controller->CreateItemInfo(chapter_->plate, chapter_->PlateData(item->Data), item->gameObject()), item);
  // Comes after the relay, so that a place emptied by it can get its next bowl in stages that
  // place bowls by themselves.
  controller->AutoSettingToSettingPlace();
}

void PlateTutorialManager::SendSingle(TycoonGameCompleteObjParent* item, TycoonCompleteItemType type,
                                      const std::string& data) {
  PlateItemController* controller = Controller();
  if (!controller || !item) return;
  controller->RelayToReceiver(controller->CreateItemInfo(type, data, item->gameObject()), item);
}

void PlateTutorialManager::SendFood(PlateRawmaterial* food, int side) {
  PlateItemController* controller = Controller();
  if (!controller || !food) return;
  // Writes the text a serving place reads, side first and then level: first-side food of level 1
  // gives "1|1", second-side food of level 2 gives "0|2".
  const std::string data = std::string(side == 0 ? "1|" : "0|") + std::to_string(food->Level);
  controller->RelayToSettingPlace(controller->CreateItemInfo(chapter_->raw, data, food->gameObject()), food);
}

void PlateTutorialManager::CreateWith(TycoonGameObjectCreator* creator) {
  if (creator) creator->AddItem();
}

// The bowl has to come first, since OpenRawMaterial does nothing without one. The side given here
// picks only the looks; the side in Data comes from the item's IsFirstSide, so the two need to
// match.
void PlateTutorialManager::PreparePlate(PlatePlaceItem* item, int side) {
  if (!item) return;
  item->OpenBowl(TycoonCV::UpgradeItemSpriteIndex(chapter_->bowlSource[side]));
  item->OpenRawMaterial(TycoonCV::UpgradeItemSpriteIndex(chapter_->source[side]));
}
