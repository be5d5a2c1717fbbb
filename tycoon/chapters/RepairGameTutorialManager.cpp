/*
 * Turns a tutorial index into touch targets and highlighted objects, and carries out the
 * operations those targets name. SetTutorialData fills the two lists, and Handlers links the
 * operation names to methods. The wood and paint operations act on one bench or the mixer
 * directly, while the sending ones make an item record and pass it to the session's controller.
 * Each operation runs FindObjects before it reads the scene object fields.
 */
#include "tycoon/chapters/RepairGameTutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/chapters/PaintItem.h"
#include "tycoon/chapters/PaintMixer.h"
#include "tycoon/chapters/RepairGame_RawmaterialProcessor.h"
#include "tycoon/chapters/RepairGame_SettingPlaceItem.h"

namespace {

using C = TycoonCompleteItemType;

TycoonItemController* Controller() {
  TycoonGameManager* session = TycoonGameManager::Instance();
  return session ? session->controller : nullptr;
}

// A field already set is kept, and a failed search leaves it null. Transform fields take the found
// transform itself; others take the component of their own type from its object.
template <typename T>
void Resolve(T*& field, engine::Transform* found) {
  if (field || !found) return;
  // The branch must be chosen at compile time: assigning a Transform pointer to, say, a PaintMixer
  // field would not compile.
  if constexpr (std::is_same_v<T, engine::Transform>)
    field = found;
  else
    field = found->gameObject()->GetComponent<T>();
}

}  // namespace

const engine::HandlerTable& RepairGameTutorialManager::Handlers() const {
  using M = RepairGameTutorialManager;
  // Built once, on the first call. The strings must match the operation names used in
  // SetTutorialData, such as SetWood, since a target carries only the name. The qualified call at
  // the end fetches the base table without entering this override again.
  static const auto table = engine::MakeHandlers<M>(
      {{"SetWood", &M::SetWood},
       {"SetRedPaint", &M::SetRedPaint},
       {"SetYellowPaint", &M::SetYellowPaint},
       {"MixPaint", &M::MixPaint},
       {"SendToSettingPlace_Wood", &M::SendToSettingPlace_Wood},
       {"SendToSettingPlace_Nail", &M::SendToSettingPlace_Nail},
       {"SendToSettingPlace_Screw", &M::SendToSettingPlace_Screw},
       {"SendToReceiver", &M::SendToReceiver},
       {"SendToReceiver2", &M::SendToReceiver2},
       {"SendToReceiver_Rope", &M::SendToReceiver_Rope},
       {"SendToReceiver_Paint", &M::SendToReceiver_Paint}},
      &TycoonGameTutorialManager::Handlers());
  return table;
}

void RepairGameTutorialManager::FindObjects() {
  if (found_) return;
  // The flag is raised before the search, so the scene is searched once; an object that appears
  // later is not picked up.
  found_ = true;
// The field name doubles as the scene object's name, so renaming a field also changes what is
// looked up. The outer test saves the search for fields already set.
#define REPAIR_TUTORIAL_OBJECT(field) \
  if (!(field)) Resolve(field, SceneTransform(#field))
  REPAIR_TUTORIAL_OBJECT(Tf_Risk);
  REPAIR_TUTORIAL_OBJECT(Tf_GoalIcon);
  REPAIR_TUTORIAL_OBJECT(Tf_Goal);
  REPAIR_TUTORIAL_OBJECT(Tf_Combo);
  REPAIR_TUTORIAL_OBJECT(Tf_Penalty);
  REPAIR_TUTORIAL_OBJECT(Tf_OneCureItem);
  REPAIR_TUTORIAL_OBJECT(Tf_AllCureItem);
  REPAIR_TUTORIAL_OBJECT(Tf_WoodMaterialTouch);
  REPAIR_TUTORIAL_OBJECT(TutoFixer);
  REPAIR_TUTORIAL_OBJECT(TutoRawMaterialItem);
  REPAIR_TUTORIAL_OBJECT(TutoSettingItem);
  REPAIR_TUTORIAL_OBJECT(TutoSettingItem2);
  REPAIR_TUTORIAL_OBJECT(Tf_RopeCreator);
  REPAIR_TUTORIAL_OBJECT(TutoRopeItem);
  REPAIR_TUTORIAL_OBJECT(Tf_NailItem);
  REPAIR_TUTORIAL_OBJECT(Tf_ScrewItem);
  REPAIR_TUTORIAL_OBJECT(Tf_PaintGuide);
  REPAIR_TUTORIAL_OBJECT(Tf_PaintAllAround);
  REPAIR_TUTORIAL_OBJECT(Tf_PaintTouchRed);
  REPAIR_TUTORIAL_OBJECT(Tf_PaintTouchYellow);
  REPAIR_TUTORIAL_OBJECT(PaintMixer);
  REPAIR_TUTORIAL_OBJECT(ResultPaint);
#undef REPAIR_TUTORIAL_OBJECT
}

void RepairGameTutorialManager::SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                                                std::vector<engine::Transform*>& smallList) {
  FindObjects();
  // A target whose object is missing is left out; the tutorial plays with the rest.
  auto point = [&](engine::Transform* at, const char* operation = "") {
    // This manager goes along as the receiver only when an operation is named; the nail target of
    // 33, for instance, has a null receiver.
    if (at) bigList.emplace_back(at->position(), *operation ? this : nullptr, operation, 0.0f);
  };
  auto of = [](engine::Component* component) { return component ? component->transform() : nullptr; };
  auto frame = [&](engine::Transform* at) {
    if (at) smallList.push_back(at);
  };
  switch (tutorialIndex) {
    case 25: point(Tf_GoalIcon); return;
    case 26:
    case 27:
    case 28: frame(Tf_Penalty); return;
    case 30:
      // Asking for index 30 changes the profile as well as the lists: each call adds these items
      // again. The counters are refreshed afterwards so that they show the new amounts.
      UserManager::AddTycoonItem(TycoonItemType::CureOne, "reward", "tutorial", 2);
      UserManager::AddTycoonItem(TycoonItemType::CureAll, "reward", "tutorial", 2);
      if (TycoonGameManager* session = TycoonGameManager::Instance(); session && session->uiManager)
        session->uiManager->RefreshCureItemCount();
      frame(Tf_OneCureItem);
      frame(Tf_AllCureItem);
      return;
    case 32:
      if (Tf_WoodMaterialTouch) {
        // Screen pixels added to the world height, as the layout was made for.
        engine::Vec3 at = Tf_WoodMaterialTouch->position();
        // With a screen 1920 high the target lies 192 below the wood's position. The point helper
        // uses the plain position, so this target is added by hand.
        at.y -= static_cast<float>(engine::Screen::height) * 0.1f;
        bigList.emplace_back(at, this, "SetWood", 0.0f);
      }
      return;
    case 33: point(Tf_NailItem); return;
    case 34: point(Tf_ScrewItem); return;
    case 35:
      point(Tf_PaintTouchRed, "SetRedPaint");
      point(of(PaintMixer), "MixPaint");
      return;
    case 36: point(of(TutoRopeItem)); return;
    case 52:
      // The guide is shown without an operation. Red and yellow are listed before the mixer,
      // matching the order of AddPaint(0), AddPaint(1) and StartPaintMix.
      point(Tf_PaintGuide);
      point(Tf_PaintTouchRed, "SetRedPaint");
      point(Tf_PaintTouchYellow, "SetYellowPaint");
      point(of(PaintMixer), "MixPaint");
      return;
    default: return;
  }
}

void RepairGameTutorialManager::SetWood() {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  FindObjects();
  if (TutoFixer) TutoFixer->Processing(TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType::REPAIR_wood));
}

void RepairGameTutorialManager::SetRedPaint() {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  FindObjects();
  if (PaintMixer) PaintMixer->AddPaint(0);
}

void RepairGameTutorialManager::SetYellowPaint() {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  FindObjects();
  if (PaintMixer) PaintMixer->AddPaint(1);
}

void RepairGameTutorialManager::MixPaint() {
  FrequencyFunction::OneShotAudio("Sounds/tap_common");
  FindObjects();
  if (PaintMixer) PaintMixer->StartPaintMix();
}

// The item's Level becomes the record's data, so a finished piece of level 1 is sent as "1", the
// only level a basket takes. The item is passed too, so that it can be told the basket's answer.
void RepairGameTutorialManager::SendToSettingPlace_Wood() {
  FindObjects();
  TycoonItemController* controller = Controller();
  if (!controller || !TutoRawMaterialItem) return;
  controller->RelayToSettingPlace(controller->CreateItemInfo(C::Wood_chapter1, std::to_string(TutoRawMaterialItem->Level),
                                                             TutoRawMaterialItem->gameObject()),
                                  TutoRawMaterialItem);
}

void RepairGameTutorialManager::SendToSettingPlace_Nail() {
  FindObjects();
  TycoonItemController* controller = Controller();
  if (!controller || !Tf_NailItem) return;
  controller->RelayToSettingPlace(controller->CreateItemInfo(C::Nail, "0", Tf_NailItem->gameObject()), nullptr);
}

void RepairGameTutorialManager::SendToSettingPlace_Screw() {
  FindObjects();
  TycoonItemController* controller = Controller();
  if (!controller || !Tf_ScrewItem) return;
  controller->RelayToSettingPlace(controller->CreateItemInfo(C::Screw, "0", Tf_ScrewItem->gameObject()), nullptr);
}

// Callers must run FindObjects before they pass the field, because a null board ends here with
// nothing sent. The board's Data goes through Chapter1SettingPlaceData rather than being sent as
// it is.
void RepairGameTutorialManager::SendBoard(RepairGame_SettingPlaceItem* board) {
  TycoonItemController* controller = Controller();
  if (!controller || !board) return;
  controller->RelayToReceiver(
      controller->CreateItemInfo(C::SettingItem_chapter1, TycoonGameQuestionData::Chapter1SettingPlaceData(board->Data),
                                 board->gameObject()),
      board);
}

void RepairGameTutorialManager::SendToReceiver() {
  FindObjects();
  SendBoard(TutoSettingItem);
}

void RepairGameTutorialManager::SendToReceiver2() {
  FindObjects();
  SendBoard(TutoSettingItem2);
}

void RepairGameTutorialManager::SendToReceiver_Rope() {
  FindObjects();
  TycoonItemController* controller = Controller();
  if (!controller || !TutoRopeItem) return;
  controller->RelayToReceiver(
      controller->CreateItemInfo(C::Rope_chapter1, TycoonGameQuestionData::Chapter1RopeData(), TutoRopeItem->gameObject()),
      TutoRopeItem);
}

void RepairGameTutorialManager::SendToReceiver_Paint() {
  FindObjects();
  TycoonItemController* controller = Controller();
  if (!controller || !ResultPaint) return;
  controller->RelayToReceiver(controller->CreateItemInfo(C::Paint, TycoonGameQuestionData::Chapter1PaintData(ResultPaint->Index),
                                                         ResultPaint->gameObject()),
                              ResultPaint);
}
