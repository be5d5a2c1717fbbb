// The care panel of the house scene: name, state, care-rate bar, the four care buttons, the exit,
// rename, information and note-book buttons, and the four activities, all under "Go_PetUI".
#include <string>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "pets/FoodGame.h"
#include "pets/PetUIManager.h"
#include "pets/PlayGame.h"
#include "pets/StrokeGame.h"
#include "pets/WashGame.h"
#include "profile/CurrencyEffect.h"
#include "shell/PopupTemplates.h"

namespace {

// The position is set after parenting, so it counts from the parent. A care button at x -270
// inside Go_CenterBtns at y -270 therefore lands at (-270, -270) on the panel.
engine::GameObject* Child(engine::Transform* parent, const char* name, engine::Vec3 local) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

// The handler is passed as a string and found by name through the manager's Handlers() table. The
// compiler does not check it, so a changed name has to be changed both there and in the calls
// below.
engine::ui::Button* Button(engine::Transform* parent, const char* name, engine::Vec3 local, PetUIManager* care,
                           const char* handler, const char* sprite, engine::Vec2 size) {
  auto* object = Child(parent, name, local);
  auto* button = object->AddComponent<engine::ui::Button>(sprite, size);
  button->SetHandler(care, handler);
  return button;
}

// Fills only the back and the icon of the PetGameBtn. The back carries the click handler, and the
// icon is its child, so moving or hiding the back takes the icon along.
PetGameBtn CareButton(engine::Transform* parent, const char* name, float x, PetUIManager* care, const char* handler,
                      const char* icon) {
  PetGameBtn button;
  button.Ps_Back = Button(parent, name, {x, 0, 0}, care, handler, "btn_care_back", {150, 150});
  button.Ps_Icon = Child(button.Ps_Back->transform(), "Ps_Icon", {0, 0, -1})
                       ->AddComponent<engine::ui::PackedSprite>(icon, engine::Vec2{110, 110});
  return button;
}

// Returns the object rather than the text, because the activities only switch the hint on and off.
// It starts hidden; PlayGame, for one, shows it in Initialize and hides it at the tap.
engine::GameObject* Hint(engine::Transform* parent, const char* name, const char* key) {
  auto* text = PopupTemplates::Text(parent, name, {0, 220, -5}, 36, key, true);
  text->gameObject()->SetActive(false);
  return text->gameObject();
}

// Gives each activity its own object under the panel and fills in the references its component
// needs. The activities are opened one by one later, so each must be a separate object that can be
// switched on alone.
void BuildActivities(engine::Transform* panel, PetUIManager* care) {
  auto* food = Child(panel, "FoodGame", {0, 0, 0});
  care->foodGame = food->AddComponent<FoodGame>();
  care->foodGame->Go_GuideText = Hint(food->transform(), "Go_GuideText", "UI_PetFoodGuide");
  // The bowl stands on the house floor, drawn by the house camera.
  care->foodGame->Go_FoodBowlParent = engine::GameObject::Create("Go_FoodBowlParent", food->transform());
  auto* bowl = engine::GameObject::Create("Sk_FoodBowl", care->foodGame->Go_FoodBowlParent->transform());
  care->foodGame->Sk_FoodBowl = bowl->AddComponent<engine::SkeletonAnimation>();
  care->foodGame->Sk_FoodBowl->Initialize("PetFoodBowl");
  engine::Layers::SetLayerByName(care->foodGame->Go_FoodBowlParent, "PetUI");

  auto* wash = Child(panel, "WashGame", {0, 0, 0});
  care->washGame = wash->AddComponent<WashGame>();
  care->washGame->Go_GuideText = Hint(wash->transform(), "Go_GuideText", "UI_PetWashGuide");
  auto* soap = engine::GameObject::Create("Sk_Wash", wash->transform());
  care->washGame->Sk_Wash = soap->AddComponent<engine::SkeletonAnimation>();
  care->washGame->Sk_Wash->Initialize("PetWash");
  // Has its own inactive flag, so switching on the WashGame object does not show the soap by
  // itself.
  soap->SetActive(false);

  auto* play = Child(panel, "PlayGame", {0, 0, 0});
  care->playGame = play->AddComponent<PlayGame>();
  care->playGame->Go_Ment = Hint(play->transform(), "Go_Ment", "UI_PetPlayGuide");

  auto* stroke = Child(panel, "StrokeGame", {0, 0, 0});
  care->strokeGame = stroke->AddComponent<StrokeGame>();
  care->strokeGame->Go_Ment = Hint(stroke->transform(), "Go_Ment", "UI_PetStrokeGuide");
  care->strokeGame->Go_Hand = Child(stroke->transform(), "Go_Hand", {0, 0, -20});
  care->strokeGame->Go_Hand->AddComponent<engine::ui::PackedSprite>("care_hand", engine::Vec2{120, 120});
  care->strokeGame->Go_Hand->SetActive(false);
  care->strokeGame->Go_Guide = Child(stroke->transform(), "Go_Guide", {0, 0, -15});
  care->strokeGame->Go_Guide->AddComponent<engine::ui::PackedSprite>("care_stroke_guide", engine::Vec2{240, 160});
  care->strokeGame->Go_Guide->SetActive(false);
  // The only child of StrokeGame left active: the hint, the hand and the guide are each switched
  // off, so the bar alone appears together with the activity.
  auto* bar = Child(stroke->transform(), "PgBar", {0, -180, -5});
  care->strokeGame->PgBar = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{400, 30});

  // Switches off the four parents only, leaving the flags set on their children as they are. A new
  // activity has to join this list, or it would show as soon as the panel opens.
  for (engine::GameObject* activity : {food, wash, play, stroke}) activity->SetActive(false);
}

}  // namespace

// The manager sits on the root while Go_PetUI, one level below, is what gets switched off. Hiding
// the panel thus leaves the manager's own object active. The caller receives the root.
engine::GameObject* PetUIManager::Build() {
  auto* root = engine::GameObject::Create("PetUIManager");
  auto* care = root->AddComponent<PetUIManager>();
  auto* panel = Child(root->transform(), "Go_PetUI", {0, 0, -400});
  engine::Transform* tf = panel->transform();

  // Built without a text key, unlike the hints, since a pet's name is not a fixed text.
  care->Text_Name = PopupTemplates::Text(tf, "Text_Name", {0, 300, -1}, 40, {}, true);
  // The helper returns the button component, and each field takes the part its type needs: a
  // transform here, the game object for the next three.
  care->Tf_InfoBtn = Button(tf, "Tf_InfoBtn", {80, 300, -1}, care, "OpenDetailPopup", "btn_info", {60, 60})->transform();
  care->Go_NameChangeBtn = Button(tf, "Go_NameChangeBtn", {-220, 300, -1}, care, "ChangeName", "btn_rename", {60, 60})->gameObject();
  care->Go_ExitBtn = Button(tf, "Go_ExitBtn", {580, 300, -1}, care, "PetFocusOut", "btn_exit", {80, 80})->gameObject();
  care->Go_MasterNoteBtn = Button(tf, "Go_MasterNoteBtn", {570, -290, -1}, care, "ShowMasterNote", "btn_masternote", {100, 100})->gameObject();
  care->Text_PetState = PopupTemplates::Text(tf, "Text_PetState", {0, 250, -1}, 28, {}, true);

  auto* bar = Child(tf, "PgBar_CompleteActRate", {0, 200, -1});
  care->PgBar_CompleteActRate = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{360, 36});
  // The counter and the timer share the same spot on the bar and would overlap if both were
  // active. PgBarState has a separate value for each of the two displays.
  care->Text_PgBarCounter = PopupTemplates::Text(bar->transform(), "Text_PgBarCounter", {0, 0, -1}, 26, {}, true);
  care->Text_PgBarTimer = PopupTemplates::Text(bar->transform(), "Text_PgBarTimer", {0, 0, -1}, 26, {}, true);
  care->Go_IconTimer = Child(bar->transform(), "Go_IconTimer", {-60, 0, -1});
  care->Go_IconTimer->AddComponent<engine::ui::PackedSprite>("icon_timer", engine::Vec2{36, 36});
  care->Go_IconRetry = Child(bar->transform(), "Go_IconRetry", {-200, 0, -1});
  care->Go_IconRetry->AddComponent<engine::ui::PackedSprite>("icon_retry", engine::Vec2{36, 36});
  // The effect comes from its own builder without a parent, so it is attached first and placed
  // afterwards, relative to the bar. With the bar at (0, 200), the offset (200, 5) puts it at
  // (200, 205) on the panel.
  auto* effect = CurrencyEffect::Build();
  effect->transform()->SetParent(bar->transform(), false);
  effect->transform()->SetLocalPosition({200, 5, -1});
  care->effect_Currency = effect->GetComponent<CurrencyEffect>();

  care->Go_PetCareEventIcon = Child(tf, "Go_PetCareEventIcon", {260, 200, -1});
  care->Go_PetCareEventIcon->AddComponent<engine::ui::PackedSprite>("icon_event", engine::Vec2{70, 70});
  care->Text_PetCareEventRate = PopupTemplates::Text(care->Go_PetCareEventIcon->transform(), "Text_PetCareEventRate", {0, -30, -1}, 22, {}, true);
  // The rate text is a child of the icon, so this hides both.
  care->Go_PetCareEventIcon->SetActive(false);

  // One parent for the four buttons, so they can be moved or hidden together. Their centers are
  // 180 apart and the backs 150 wide, which leaves gaps of 30.
  care->Go_CenterBtns = Child(tf, "Go_CenterBtns", {0, -270, -1});
  engine::Transform* buttons = care->Go_CenterBtns->transform();
  care->EatBtn = CareButton(buttons, "EatBtn", -270, care, "OpenFoodGame", "icon_care_food");
  care->WashBtn = CareButton(buttons, "WashBtn", -90, care, "OpenWashGame", "icon_care_wash");
  care->PlayBtn = CareButton(buttons, "PlayBtn", 90, care, "OpenPlayGame", "icon_care_play_dog");
  // The play icon has a dog and a cat picture, held as one animation. The dog comes first and
  // matches the sprite the button was created with.
  care->PlayBtn.Ps_Icon->AddAnimation({"pictures", {"icon_care_play_dog", "icon_care_play_cat"}, 0, false});
  care->PlayBtn.Ps_Icon->PlayAnim(0);
  care->StrokeBtn = CareButton(buttons, "StrokeBtn", 270, care, "OpenStrokeGame", "icon_care_stroke");
  // Points at the back of the button just built, so it must come after StrokeBtn is assigned.
  care->Tf_StrokeBtn = care->StrokeBtn.Ps_Back->transform();

  BuildActivities(tf, care);
  // Comes last, once every reference is set, so the panel starts hidden but complete.
  panel->SetActive(false);
  return root;
}
