/*
 * Two part builders that create widgets and store pointers to them in the session's UI manager,
 * which they reach through the shared scene parts. Each optional widget is looked up with Wanted,
 * which logs a missing one, and the rest of the part is still built. ScreenPart leaves the
 * fail-condition icon in the manager and FailDisplayPart reads it back as a target, so the screen
 * has to be built first. Without a UI manager both do nothing.
 */
#include "tycoon/TycoonScreenParts.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "tycoon/TycoonGameFail.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"

namespace tycoon_scene {
namespace {

// The member, or null with one line naming what is not made.
const OrderedJson* Wanted(const OrderedJson& value, const char* key, const TycoonSceneParts& scene, const char* part) {
  // A member of another type, such as a number, counts as missing just like an absent one. The
  // returned pointer points into the description and is good only while that lives.
  const OrderedJson& member = Member(value, key);
  if (member.is_object()) return &member;
  engine::Log::Warning(scene.path + ": \"" + part + "\" has no \"" + key + "\"; it is not made");
  return nullptr;
}

// Accepts a null placement: the text then sits at the default position with font size 28.
engine::TextMesh* Label(const std::string& name, engine::Transform* parent, const OrderedJson& placement) {
  auto* text = Place(name, parent, placement)->AddComponent<engine::TextMesh>();
  text->SetFontSize(ReadFloat(placement, "fontSize", 28));
  text->SetAlignment(engine::TextAlignment::Center);
  return text;
}

// A treat button: the button calling the screen's handler, its skeleton and its count.
struct TreatButton {
  engine::GameObject* object = nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;
  engine::TextMesh* count = nullptr;
};

// The suffix names the three objects: "ItemOne" gives Go_ItemOne, Sk_ItemOne and Text_ItemOne.
// Skeleton and count are children of the button, so they move and hide with it, and the count's
// "position" is relative to the button.
TreatButton MakeTreatButton(const std::string& suffix, engine::Transform* parent, const OrderedJson& placement,
                            TycoonGameUIManager* screen, const char* handler, const char* model) {
  TreatButton made;
  made.object = Place("Go_" + suffix, parent, placement);
  auto* button = made.object->AddComponent<engine::ui::Button>(ReadString(placement, "sprite", "btn_treat"),
                                                               ReadVec2(placement, "size", {110, 110}));
  button->SetHandler(screen, handler);
  made.skeleton = engine::GameObject::Create("Sk_" + suffix, made.object->transform())
                      ->AddComponent<engine::SkeletonAnimation>();
  // The model passed in is only the default; a "skeleton" in the placement replaces it.
  made.skeleton->Initialize(ReadString(placement, "skeleton", model));
  made.count = Label("Text_" + suffix, made.object->transform(), Member(placement, "count"));
  return made;
}

}  // namespace

void ScreenPart(const OrderedJson& value, TycoonSceneParts& scene) {
  TycoonGameUIManager* screen = scene.uiManager;
  if (!screen) return;
  const char* part = "screen";
  // Not looked up with Wanted: a missing "canvas" still gives a canvas, at the default position,
  // because the widgets below need a parent.
  auto* canvas = Place("Tf_CanvasScreen", scene.uiRoot, Member(value, "canvas"));
  screen->Tf_CanvasUI.push_back(canvas->transform());

  if (const OrderedJson* icon = Wanted(value, "failIcon", scene, part)) {
    screen->Ps_FailIcon = Sprite("Go_FailIcon", canvas->transform(), *icon, "fail_condition", {72, 72});
    screen->Go_FailIcon = screen->Ps_FailIcon->gameObject();
    const OrderedJson& frames = Member(*icon, "frames");
    // Three frames are registered whatever the description lists, each as a one-frame animation
    // under its own name. Gaps are filled by index: ["a", 5] gives "a", "fail_condition_1" and
    // "fail_condition_2".
    for (int i = 0; i < 3; ++i) {
      const bool listed = frames.is_array() && static_cast<int>(frames.size()) > i && frames[i].is_string();
      const std::string frame = listed ? frames[i].get<std::string>() : "fail_condition_" + std::to_string(i);
      screen->Ps_FailIcon->AddAnimation({frame, {frame}});
    }
  }
  if (const OrderedJson* one = Wanted(value, "itemOne", scene, part)) {
    const TreatButton made = MakeTreatButton("ItemOne", canvas->transform(), *one, screen, "CureOne", "TycoonCureOneButton");
    screen->Go_ItemOne = made.object;
    screen->Sk_ItemOne = made.skeleton;
    screen->Text_ItemOne = made.count;
  }
  if (const OrderedJson* all = Wanted(value, "itemAll", scene, part)) {
    const TreatButton made = MakeTreatButton("ItemAll", canvas->transform(), *all, screen, "CureAll", "TycoonCureAllButton");
    screen->Go_ItemAll = made.object;
    screen->Sk_ItemAll = made.skeleton;
    screen->Text_ItemAll = made.count;
  }
  // The spots stand in the stage's world, under the scene root.
  const OrderedJson& spots = Member(value, "spots");
  // Addresses of the manager's fields, so that the loop can fill Tf_1 to Tf_3 by index. A spot
  // that is missing leaves its field untouched.
  engine::Transform** targets[] = {&screen->Tf_1, &screen->Tf_2, &screen->Tf_3};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Tf_" + std::to_string(i + 1);
    const OrderedJson& spot = Member(spots, name.c_str());
    if (!spot.is_array()) {
      engine::Log::Warning(scene.path + ": \"screen\" has no spot \"" + name + "\"; failures there point at the middle");
      continue;
    }
    *targets[i] = Place(name, scene.root->transform(), OrderedJson{{"position", spot}})->transform();
  }
}

void FailDisplayPart(const OrderedJson& value, TycoonSceneParts& scene) {
  if (!scene.uiManager) return;
  const char* part = "failDisplay";
  // The display sizes its backdrop when it wakes, once its parts are bound.
  engine::BuildScope scope;
  // Created after the scope opens, which lasts to the end of the function, so the bindings below,
  // the icon target included, are made inside it.
  auto* root = Place("TycoonGameFail", scene.uiRoot, value);
  auto* display = root->AddComponent<TycoonGameFail>();
  if (const OrderedJson* back = Wanted(value, "backdrop", scene, part))
    display->MaskingBack = Sprite("MaskingBack", root->transform(), *back, "fail_backdrop", {1280, 720});
  if (const OrderedJson* circle = Wanted(value, "maskCircle", scene, part))
    display->MaskCircle = Sprite("MaskCircle", root->transform(), *circle, "fail_circle", {320, 320})->transform();
  if (const OrderedJson* circle = Wanted(value, "penaltyCircle", scene, part))
    display->MaskCircle_Penalty =
        Sprite("MaskCircle_Penalty", root->transform(), *circle, "fail_circle", {120, 120})->transform();
  // The note is a child of the box, so leaving out "messageBox" drops the text as well.
  if (const OrderedJson* box = Wanted(value, "messageBox", scene, part)) {
    display->Go_MessageBox = Sprite("Go_MessageBox", root->transform(), *box, "fail_message", {720, 120})->gameObject();
    display->Text_Note = Label("Text_Note", display->Go_MessageBox->transform(), Member(*box, "note"));
  }
  // The small circle goes to the fail-condition icon of the screen, when the screen has one.
  if (scene.uiManager->Go_FailIcon)
    display->Tf_MaskPenalryTarget = scene.uiManager->Go_FailIcon->transform();
  else
    engine::Log::Warning(scene.path + ": \"failDisplay\" has no fail-condition icon to point at; put \"screen\" first");
  scene.uiManager->_tycoonFail = display;
}

}  // namespace tycoon_scene
