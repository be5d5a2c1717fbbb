/*
 * Builds the small pieces the tycoon screens are assembled from, each as a child object at a local
 * position under a given transform. Group makes the bare object the other builders start from,
 * Sprite fills it with numbered frames through Frames, and Slot joins these with text, buttons and
 * a Bubble into one booster slot. Show and Grey act on children already bound and accept null.
 * Nothing is remembered between calls.
 */
#include "tycoon_screens/TycoonScreenParts.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ObjectPunchScale.h"
#include "shell/PopupTemplates.h"
#include "tycoon_screens/TycoonItemSettingUI.h"

namespace tycoon_screen_parts {

engine::GameObject* Group(engine::Transform* parent, std::string name, engine::Vec3 local) {
  auto* group = engine::GameObject::Create(std::move(name), parent);
  group->transform()->SetLocalPosition(local);
  return group;
}

// The names become one animation called "look", so frame n is the nth name counted from 0. Playing
// animation 0 shows the first of them, which relies on the sprite having no animation before this
// call.
void Frames(engine::ui::PackedSprite* sprite, std::initializer_list<const char*> frames) {
  engine::ui::SpriteAnimation look{"look", {}};
  for (const char* frame : frames) look.frames.emplace_back(frame);
  sprite->AddAnimation(std::move(look));
  sprite->PlayAnim(0);
}

// The list needs at least one name: its first entry is read unchecked to create the sprite before
// Frames adds the whole list.
engine::ui::PackedSprite* Sprite(engine::Transform* parent, std::string name, engine::Vec3 local,
                                 std::initializer_list<const char*> frames, engine::Vec2 size) {
  auto* object = Group(parent, std::move(name), local);
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>(*frames.begin(), size);
  Frames(sprite, frames);
  return sprite;
}

// The target must not be null. Each call adds another pulse component, so call it once per target;
// the settings are all in place before Play starts it.
ObjectPunchScale* AdvicePulse(engine::Transform* target) {
  auto* pulse = target->gameObject()->AddComponent<ObjectPunchScale>();
  pulse->Target = target;
  pulse->IsInnerScalePunch = false;
  pulse->playType = PunchScaleType::Endless;
  pulse->defaultSize = 0.1f;
  pulse->defaultDuration = 0.5f;
  pulse->defaultVibrato = 8;
  pulse->defaultElasticty = 1;
  pulse->repeatWaitTime = 2;
  pulse->easeType = engine::Ease::InElastic;
  pulse->Play();
  return pulse;
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Grey(engine::ui::PackedSprite* sprite, bool grey) {
  if (sprite) sprite->material().SetFloat("_EffectAmount", grey ? 1.0f : 0.0f);
}

// The result is false in every case, so Bound can hand it straight back to its caller.
bool LogMissing(std::string_view screen, std::string_view name) {
  engine::Log::Warning(std::string(screen) + ": the template has no " + std::string(name) + "; that step is skipped");
  return false;
}

engine::SkeletonAnimation* Skeleton(engine::Transform* parent, const char* name, const char* model, engine::Vec3 local) {
  auto* object = Group(parent, name, local);
  auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize(model);
  return skeleton;
}

// One information bubble above its block, collapsed.
engine::GameObject* Bubble(engine::Transform* parent, const char* name, const char* textName, engine::TextMesh** text) {
  auto* bubble = Group(parent, name, {0, 110, -5});
  Sprite(bubble->transform(), "Ps_BubbleBack", {0, 0, 0}, {"bubble_info"}, {300, 110});
  *text = PopupTemplates::Text(bubble->transform(), textName, {0, 0, -1}, 22);
  // Collapsed by scale alone: the object stays active here, and Slot deactivates its own bubble as
  // well.
  bubble->transform()->SetLocalScale({0, 0, 1});
  return bubble;
}

TycoonItemSettingUI* Slot(engine::Transform* parent, const char* name, TycoonItemType type, float x) {
  auto* object = Group(parent, name, {x, 0, -1});
  auto* slot = object->AddComponent<TycoonItemSettingUI>();
  slot->type = type;
  auto* button = object->AddComponent<engine::ui::Button>("slot_back", engine::Vec2{120, 120});
  // The handler is found by name, so "Touch" has to match an entry in the slot's handler table.
  button->SetHandler(slot, "Touch");
  // The order is the frame numbering of Ps_ItemBack: 0 locked, 1 unlocked, 2 equipped. A new slot
  // therefore looks locked until its state is set.
  Frames(button, {"slot_back_locked", "slot_back", "slot_back_equipped"});
  slot->Ps_ItemBack = button;
  // Indexed by the enum's value, so the order must follow TycoonItemType and only values 0 to 2
  // may be passed; value 1 picks icon_item_doublecoin. Another slot type needs its icon here
  // first.
  static constexpr const char* icons[] = {"icon_item_notbreak", "icon_item_doublecoin", "icon_item_immcreate"};
  slot->Ps_Item = Sprite(object->transform(), "Ps_Item", {0, 0, -1}, {icons[static_cast<int>(type)]}, {90, 90});
  // The equip, plus and count badges all sit at the same corner, so only one of them can be shown
  // at a time without overlap.
  slot->Go_EquipIcon = Sprite(object->transform(), "Go_EquipIcon", {40, -40, -2}, {"icon_equip"}, {40, 40})->gameObject();
  slot->Go_NotenoughIcon =
      Sprite(object->transform(), "Go_NotenoughIcon", {40, -40, -2}, {"icon_plus"}, {40, 40})->gameObject();
  auto* have = Sprite(object->transform(), "Go_HaveItemIcon", {40, -40, -2}, {"badge_count_on"}, {44, 34});
  slot->Go_HaveItemIcon = have->gameObject();
  slot->Text_ItemCount = PopupTemplates::Text(have->transform(), "Text_ItemCount", {0, 0, -1}, 22, {}, true);
  auto* info = Group(object->transform(), "Btn_Info", {-45, 45, -2});
  auto* infoBtn = info->AddComponent<TycoonItemInfoBtn>();
  infoBtn->MyType = type;
  info->AddComponent<engine::ui::Button>("btn_info", engine::Vec2{36, 36})->SetHandler(infoBtn, "OpenInformation");
  slot->Go_BlockInfo = Bubble(object->transform(), "Go_BlockInfo", "Text_BlockInfo", &slot->Text_BlockInfo);
  slot->Go_BlockInfo->SetActive(false);
  return slot;
}

}  // namespace tycoon_screen_parts
