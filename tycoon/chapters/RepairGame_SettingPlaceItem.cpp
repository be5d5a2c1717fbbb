/*
 * Shows a board's parts as child sprites and works out Data from which of them are active. The
 * visible sprites are the state: each Open method shows one at its level and then calls SetData,
 * which reads all three back.
 */
#include "tycoon/chapters/RepairGame_SettingPlaceItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "tycoon/TycoonGameQuestionData.h"

namespace {

engine::ui::PackedSprite* Child(engine::Transform* parent, const char* name) {
  engine::Transform* child = parent->Find(name);
  return child ? child->gameObject()->GetComponent<engine::ui::PackedSprite>() : nullptr;
}

void Open(engine::ui::PackedSprite* sprite, int level) {
  if (!sprite) return;
  sprite->gameObject()->SetActive(true);
  sprite->SetFrame(level);
}

bool Shown(const engine::ui::PackedSprite* sprite) { return sprite && sprite->gameObject()->activeSelf(); }

void Hide(engine::ui::PackedSprite* sprite) {
  if (sprite) sprite->gameObject()->SetActive(false);
}

}  // namespace

void RepairGame_SettingPlaceItem::Awake() { BindSprites(); }

void RepairGame_SettingPlaceItem::BindSprites() {
  // The scene description adds the part sprites after the item's component.
  if (!Ps_RawMaterial) Ps_RawMaterial = Child(transform(), "Ps_RawMaterial");
  if (!Ps_Nail) Ps_Nail = Child(transform(), "Ps_Nail");
  if (!Ps_Screw) Ps_Screw = Child(transform(), "Ps_Screw");
}

// Wood begins a new board, so a leftover nail and screw are hidden before SetData reads the
// sprites; Data then stands for wood alone, 1|0|0.
void RepairGame_SettingPlaceItem::OpenRawMaterial(int level) {
  BindSprites();
  Open(Ps_RawMaterial, level);
  Hide(Ps_Nail);
  Hide(Ps_Screw);
  SetData();
}

void RepairGame_SettingPlaceItem::OpenNail(int level) {
  BindSprites();
  Open(Ps_Nail, level);
  SetData();
}

void RepairGame_SettingPlaceItem::OpenScrew(int level) {
  BindSprites();
  Open(Ps_Screw, level);
  SetData();
}

void RepairGame_SettingPlaceItem::SetData() {
  Data = TycoonGameQuestionData::SetChapter1SettingPlaceDefaultData(Shown(Ps_RawMaterial), Shown(Ps_Nail), Shown(Ps_Screw));
}

void RepairGame_SettingPlaceItem::ResetListener() {
  // Hide skips a null sprite, so without binding first a part never looked up would stay on
  // screen.
  BindSprites();
  Hide(Ps_RawMaterial);
  Hide(Ps_Nail);
  Hide(Ps_Screw);
}
