/*
 * Supplies the garden party's tutorial steps and carries out what each tap should do.
 * SetTutorialData turns a tutorial index into a list of positions, each with the name of an action
 * or none, and Handlers maps those names to the methods below. The methods then act on the real
 * stations, through the controller or through the pointers bound when the scene was built.
 */
#include "tycoon/chapters/GardenPartyTutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyItemController.h"

using T = TycoonObjectType;

namespace {

void Tap() { FrequencyFunction::OneShotAudio("Sounds/tap_common"); }

// A station that is not bound gives a default position instead of a crash, so the step is still
// listed.
engine::Vec3 At(const engine::Transform* spot) { return spot ? spot->position() : engine::Vec3{}; }
engine::Vec3 At(const engine::Component* station) { return station ? station->transform()->position() : engine::Vec3{}; }

}  // namespace

// The keys must match the action names written in SetTutorialData exactly, so a new step needs an
// entry here too. The base class's table is passed along to keep its handlers reachable.
const engine::HandlerTable& GardenPartyTutorialManager::Handlers() const {
  using M = GardenPartyTutorialManager;
  static const auto table = engine::MakeHandlers<M>(
      {{"SetShrimpCooker", &M::SetShrimpCooker},
       {"SetChickenSettingPlace", &M::SetChickenSettingPlace},
       {"SetChickenCooker", &M::SetChickenCooker},
       {"SetChickenCooker_ForceDelayCancel", &M::SetChickenCooker_ForceDelayCancel},
       {"SetShrimpGarnish1", &M::SetShrimpGarnish1},
       {"SetShrimpGarnish2", &M::SetShrimpGarnish2},
       {"SendToReceiver_Shrimp", &M::SendToReceiver_Shrimp},
       {"CreateCake", &M::CreateCake},
       {"CreateChickenGarnish1", &M::CreateChickenGarnish1},
       {"SetChickenGarnish1", &M::SetChickenGarnish1}},
      &TycoonGameTutorialManager::Handlers());
  return table;
}

// Appends the steps in the order they are to be played. Positions are read at the time of the
// call, so a station moved later is not followed. An index not listed here adds nothing.
void GardenPartyTutorialManager::SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                                                 std::vector<engine::Transform*>& smallList) {
  auto act = [&](engine::Vec3 at, const char* action) { bigList.emplace_back(at, this, action, 0.0f); };
  // A step that only points at a place: no target object and no action name.
  auto mark = [&](engine::Vec3 at) { bigList.emplace_back(at, nullptr, "", 0.0f); };
  switch (tutorialIndex) {
    case 68:
      act(At(Tf_ShrimpCreator), "SetShrimpCooker");
      act(At(Tf_ChickenCreator), "SetChickenSettingPlace");
      act(At(chickenSettingPlace), "SetChickenCooker");
      break;
    case 69: {
      // The plate already holds a shrimp; the player only garnishes and serves it.
      if (shrimpSettingPlace) shrimpSettingPlace->OpenRawMaterial(TycoonCV::UpgradeItemSpriteIndex(T::GARDENPARTY_shrimp));
      act(At(Tf_ShrimpGarnish1), "SetShrimpGarnish1");
      act(At(Tf_ShrimpGarnish2), "SetShrimpGarnish2");
      act(At(shrimpSettingPlace), "SendToReceiver_Shrimp");
      TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
      // Each link is checked before the next is followed. If the first receiver or its first
      // question is not there, smallList is left as it was.
      if (spawner && !spawner->Receivers.empty() && spawner->Receivers[0] && !spawner->Receivers[0]->QuestionUI.empty() &&
          spawner->Receivers[0]->QuestionUI[0])
        smallList.push_back(spawner->Receivers[0]->QuestionUI[0]->transform());
      break;
    }
    case 70: act(At(cakeCreator), "CreateCake"); break;
    case 71:
      act(At(Tf_ChickenCreator), "SetChickenSettingPlace");
      act(At(chickenGarnishCreator), "CreateChickenGarnish1");
      // The board is listed twice: the step above starts the garnish, this one only points at the
      // same place before the finished garnish is picked up.
      mark(At(chickenGarnishCreator));
      act(At(Tf_ChickenGarnish1), "SetChickenGarnish1");
      act(At(chickenSettingPlace), "SetChickenCooker_ForceDelayCancel");
      break;
    case 72: mark(At(Tf_ChickenGarnish2)); break;
    case 73: mark(At(Tf_ChickenGarnish3)); break;
    case 74: mark(At(Tf_ChickenGarnish4)); break;
    default: break;
  }
}

void GardenPartyTutorialManager::SetShrimpCooker() {
  Tap();
  if (controller) controller->SettingToShrimpCooker();
}

void GardenPartyTutorialManager::SetChickenSettingPlace() {
  Tap();
  if (controller) controller->SetChickenSettingPlace(0);
}

void GardenPartyTutorialManager::SetChickenCooker() {
  Tap();
  if (controller) controller->SetChickenCooker(chickenSettingPlace);
}

// Does the same as SetChickenCooker, tap sound included; the separate name lets the step list tell
// the two apart.
void GardenPartyTutorialManager::SetChickenCooker_ForceDelayCancel() { SetChickenCooker(); }

void GardenPartyTutorialManager::SetShrimpGarnish1() {
  Tap();
  // The look is read at the moment of the tap, so the garnish matches the station's current
  // upgrade.
  if (shrimpSettingPlace) shrimpSettingPlace->OpenGarnish1(TycoonCV::UpgradeItemSpriteIndex(T::GARDENPARTY_garnish1));
}

void GardenPartyTutorialManager::SetShrimpGarnish2() {
  Tap();
  if (shrimpSettingPlace) shrimpSettingPlace->OpenGarnish2(TycoonCV::UpgradeItemSpriteIndex(T::GARDENPARTY_garnish2));
}

// The sound plays even if nothing is bound; the order is sent only with both controller and plate
// present. The info comes from the controller by reference and is handed straight back to it for
// the relay.
void GardenPartyTutorialManager::SendToReceiver_Shrimp() {
  Tap();
  if (!controller || !shrimpSettingPlace) return;
  // The full plate, whatever the player's touches left on it.
  TycoonCompleteItemInfo& info = controller->CreateItemInfo(TycoonCompleteItemType::Shrimp_chapter6,
                                                            TycoonGameQuestionData::Chapter6ShrimpData(true, true, true),
                                                            shrimpSettingPlace->gameObject());
  controller->RelayToReceiver(info, shrimpSettingPlace);
}

// The one action here that plays no tap sound of its own.
void GardenPartyTutorialManager::CreateCake() {
  if (cakeCreator) cakeCreator->AddItem();
}

void GardenPartyTutorialManager::CreateChickenGarnish1() {
  Tap();
  if (chickenGarnishCreator) chickenGarnishCreator->GoExposure();
}

void GardenPartyTutorialManager::SetChickenGarnish1() {
  Tap();
  // Index 2 is garnish 1, since 0 stands for the chicken and 1 for the board.
  if (controller) controller->SetChickenSettingPlace(2);
}
