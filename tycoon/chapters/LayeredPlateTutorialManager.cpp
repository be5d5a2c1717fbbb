/*
 * Performs the tutorial's steps on the scene objects and builds the targets that point at them.
 * BindScene collects those objects from the session, its UI and its station controller, and the
 * actions call it first, so it does not matter which of them runs first. The Put methods drive the
 * plate item directly and leave the plate's own layer flags alone. The Serve methods build an item
 * info and relay it through the controller, and At, Raised and Target turn spots into list
 * entries.
 */
#include "tycoon/chapters/LayeredPlateTutorialManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/PackedSprite.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateDressedObject.h"
#include "tycoon/chapters/LayeredPlateItemController.h"
#include "tycoon/chapters/LayeredPlateSettingPlace.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

namespace {
// Both overloads pass null through, so an absent scene part leaves a null spot, which At later
// accepts.
engine::Transform* Of(engine::Component* part) { return part ? part->transform() : nullptr; }
engine::Transform* Of(engine::GameObject* object) { return object ? object->transform() : nullptr; }
}  // namespace

void LayeredPlateTutorialManager::BindScene() {
  if (bound_) return;
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (!session) return;
  // Set as soon as a session exists. Before that each call tries again; after it the search is not
  // repeated, even if the controller turns out to be of another type.
  bound_ = true;
  if (session->scoreManager) screenSpots[0] = Of(session->scoreManager->Ps_ClearIcon);
  if (TycoonGameUIManager* ui = session->uiManager) {
    screenSpots[1] = Of(ui->Go_FailIcon);
    screenSpots[2] = Of(ui->Go_ItemOne);
    screenSpots[3] = Of(ui->Go_ItemAll);
  }
  auto* controller = dynamic_cast<LayeredPlateItemController*>(session->controller);
  if (!controller) return;
  // The controller binds its own scene first, because its stations, plate and creators are read
  // right below.
  controller->BindScene();
  stationSpots[0] = Of(controller->baseStation);
  // Slot 0 belongs to the base, so the nine stations sit one place further on: stations[8] lands
  // in stationSpots[9].
  for (int i = 0; i < 9; ++i) stationSpots[1 + i] = Of(controller->stations[i]);
  if (controller->plate) plateItem = controller->plate->plateItem();
  // plateItem() is null until the plate's InitListener has run. In that case the component is
  // looked up from the plate's Item, the same way InitListener does it.
  if (!plateItem && controller->plate && controller->plate->Item)
    plateItem = controller->plate->Item->gameObject()->GetComponent<LayeredPlateSettingPlaceItem>();
  autoCreator = controller->autoCreator;
  processingCreator = controller->processingCreator;
  if (!controller->dressables.empty()) autoItem = controller->dressables.front();
  if (processingCreator && !processingCreator->Items.empty()) processedItem = processingCreator->Items.front();
  // An absent object is logged and the tutorial goes on; the actions that use these three objects
  // do nothing when they are null.
  auto missing = [&](const char* what) { engine::Log::Error(gameObject()->name() + ": the scene has no " + what); };
  if (!plateItem) missing("plate item");
  if (!autoItem) missing("dressable item");
  if (!processedItem) missing("processed item");
}

void LayeredPlateTutorialManager::Play(const std::string& sound) const {
  if (chapter_.tutorialSounds) FrequencyFunction::OneShotAudio(sound);
}

void LayeredPlateTutorialManager::PutBase() {
  BindScene();
  Play(chapter_.baseSound);
  if (plateItem) plateItem->OpenBase(LayeredPlateChapter::Look(chapter_.baseStation));
}

void LayeredPlateTutorialManager::PutFirst(int index) {
  BindScene();
  Play(chapter_.firstSound);
  if (plateItem) plateItem->OpenFirst(index, LayeredPlateChapter::Look(chapter_.FirstStation(index)));
}

void LayeredPlateTutorialManager::PutOptional(int layer) {
  BindScene();
  Play(chapter_.optionalSound);
  // The layer indexes the stations before OpenOptional checks its range, so callers must pass 0 to
  // 2.
  if (plateItem) plateItem->OpenOptional(layer, LayeredPlateChapter::Look(chapter_.optionalStations[layer]));
}

void LayeredPlateTutorialManager::PutSub(int sub) {
  BindScene();
  Play(chapter_.subSound);
  // As with the optional layers, sub is used as an index first and must be 0 or 1 here.
  if (plateItem) plateItem->OpenSub(sub, LayeredPlateChapter::Look(chapter_.subStations[sub]));
}

void LayeredPlateTutorialManager::DressAutoItem() {
  BindScene();
  Play(chapter_.dressSound);
  if (autoItem) autoItem->Dress(LayeredPlateChapter::Look(chapter_.dressStation));
}

void LayeredPlateTutorialManager::StartProcessing() {
  BindScene();
  if (processingCreator) processingCreator->AddItem();
}

void LayeredPlateTutorialManager::ExposeProcessed() {
  BindScene();
  if (processingCreator) processingCreator->OpenToUserTouchInToturial();
}

void LayeredPlateTutorialManager::Serve(TycoonGameCompleteObjParent* target, TycoonCompleteItemType kind,
                                        std::string text) {
  TycoonGameManager* session = TycoonGameManager::Instance();
  // The null check on the target covers ServeAutoItem and ServeProcessed, which pass their item on
  // untested. ServePlate tests its own, since it reads Data before it gets here.
  if (!target || !session || !session->controller) return;
  TycoonItemController* controller = session->controller;
  controller->RelayToReceiver(controller->CreateItemInfo(kind, std::move(text), target->gameObject()), target);
}

void LayeredPlateTutorialManager::ServePlate() {
  BindScene();
  if (plateItem) Serve(plateItem, chapter_.plateKind, chapter_.PlateData(plateItem->Data));
}

void LayeredPlateTutorialManager::ServeAutoItem(bool dressed) {
  BindScene();
  Serve(autoItem, chapter_.autoKind, chapter_.AutoData(dressed));
}

void LayeredPlateTutorialManager::ServeProcessed() {
  BindScene();
  Serve(processedItem, chapter_.processedKind, chapter_.ProcessedData());
}

engine::Vec3 LayeredPlateTutorialManager::At(const engine::Transform* spot) {
  return spot ? spot->position() : engine::Vec3{};
}

engine::Vec3 LayeredPlateTutorialManager::Raised(const engine::Transform* spot) {
  engine::Vec3 at = At(spot);
  // On a screen 1920 high the spot moves up by 96. The height is read at each call, so the lift
  // follows the current screen.
  at.y += 0.05f * static_cast<float>(engine::Screen::height);
  return at;
}

void LayeredPlateTutorialManager::Target(std::vector<QuillbitTutorialTargetInformation>& bigList, engine::Vec3 at,
                                         const char* method, float wait) {
  // An empty method gets a null receiver, which makes the target a plain mark. The test reads the
  // first character, so method may be "" but must not be null.
  bigList.emplace_back(at, *method ? this : nullptr, method, wait);
}

void LayeredPlateTutorialManager::ProcessingTargets(std::vector<QuillbitTutorialTargetInformation>& bigList,
                                                    const char* start, const char* expose) {
  BindScene();
  // All three targets stand on the creator. The first calls start, the second has no action, and
  // the third calls expose and is the only one with a wait of 1 instead of 0.
  Target(bigList, At(processingCreator), start);
  Target(bigList, At(processingCreator));
  Target(bigList, At(processingCreator), expose, 1.0f);
}

engine::Transform* LayeredPlateTutorialManager::FirstBubble() {
  TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
  // Each step down to the bubble is checked, so a spawner without receivers, or a first slot
  // without a bubble, gives null.
  if (!spawner || spawner->Receivers.empty() || !spawner->Receivers[0] || spawner->Receivers[0]->QuestionUI.empty())
    return nullptr;
  ReceiverQuestionUI* bubble = spawner->Receivers[0]->QuestionUI[0];
  return bubble ? bubble->transform() : nullptr;
}
