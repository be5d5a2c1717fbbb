/*
 * Builds and drives one selectable accessory cell. BuildRow makes the button, one picture sprite
 * per accessory type and four marks, all hidden; Initialize then binds the cell to a type and
 * index, shows the matching picture and sets the marks. EquipRefresh and OnSelectRefresh update
 * the marks later without rebinding, and Select passes the choice to the owner's callback.
 */
#include "pets/PetSkinItemContainer.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "pets/Pet.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

// Adds one single-frame animation per accessory in index order, so an animation's number equals
// the accessory's index; Initialize depends on this when it plays by index.
engine::ui::PackedSprite* Pictures(engine::Transform* parent, const char* name, PetSkinType type) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition({0, 0, -1});
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>("", engine::Vec2{110, 110});
  const int count = PetCV::GetSkinCount(type);
  for (int index = 0; index < count; ++index) {
    // Picture names count from 1 while indexes count from 0, each part padded to two digits: index
    // 0 of a type whose value is 1 gives "pet_skin_0101".
    const std::string picture = engine::Format("pet_skin_{0:D2}{1:D2}", static_cast<int>(type), index + 1);
    sprite->AddAnimation(engine::ui::SpriteAnimation{picture, {picture}});
  }
  object->SetActive(false);
  return sprite;
}

engine::GameObject* Mark(engine::Transform* parent, const char* name, const char* sprite, engine::Vec3 at) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  object->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{36, 36});
  object->SetActive(false);
  return object;
}

engine::GameObject* BuildRow() {
  auto* root = engine::GameObject::Create("PetSkinItemContainer");
  auto* row = root->AddComponent<PetSkinItemContainer>(engine::Vec2{140, 140});
  engine::Transform* tf = root->transform();
  auto* button = PopupTemplates::Button(tf, "Btn_Select", {0, 0, 0}, row, "Select", "slot_skin", {130, 130});
  row->Ps_Hat = Pictures(button->transform(), "Ps_Hat", PetSkinType::Hat);
  row->Ps_Necklace = Pictures(button->transform(), "Ps_Necklace", PetSkinType::Necklace);
  row->Ps_Glasses = Pictures(button->transform(), "Ps_Glasses", PetSkinType::Glasses);
  row->Go_SelectedFrame = Mark(tf, "Go_SelectedFrame", "frame_selected", {0, 0, -2});
  // Shares its place with the owned mark below, which is why EquipRefresh shows at most one of the
  // two.
  row->Go_EquipCheck = Mark(tf, "Go_EquipCheck", "icon_equip", {45, -45, -3});
  row->Go_ExistCheck = Mark(tf, "Go_ExistCheck", "icon_check", {45, -45, -3});
  row->Go_Alert = Mark(tf, "Go_Alert", "icon_alert", {45, 45, -3});
  return root;
}
ENGINE_TEMPLATE(PetSkinItemContainer::TemplatePath, BuildRow);

}  // namespace

const engine::HandlerTable& PetSkinItemContainer::Handlers() const {
  static const auto table = engine::MakeHandlers<PetSkinItemContainer>({{"Select", &PetSkinItemContainer::Select}});
  return table;
}

// May be called again for another accessory: each picture is switched on or off, and the selection
// frame is cleared. The type and index must be stored before EquipRefresh, which reads them.
void PetSkinItemContainer::Initialize(Pet* target, PetSkinType type, int index,
                                      std::function<void(PetSkinType, int)> selectCallback) {
  MyType = type;
  myIndex_ = index;
  SelectCallback = std::move(selectCallback);
  const std::pair<PetSkinType, engine::ui::PackedSprite*> sprites[] = {
      {PetSkinType::Hat, Ps_Hat}, {PetSkinType::Necklace, Ps_Necklace}, {PetSkinType::Glasses, Ps_Glasses}};
  for (const auto& [spriteType, sprite] : sprites) {
    if (!sprite) continue;
    const bool mine = spriteType == type;
    sprite->gameObject()->SetActive(mine);
    // An index beyond the pictures shows the last one: with 4 pictures, index 6 plays animation 3.
    // The count is tested first because std::clamp needs a lower bound that is not above the
    // upper, and with no animations the range would be 0 to -1.
    if (mine && sprite->animationCount() > 0) sprite->PlayAnim(std::clamp(index, 0, sprite->animationCount() - 1));
  }
  if (Go_SelectedFrame) Go_SelectedFrame->SetActive(false);
  if (Go_Alert) Go_Alert->SetActive(PetCV::IsExistNewSkin(type, index));
  EquipRefresh(target);
}

// A null target counts as owning nothing, and the short-circuit keeps it from being used in the
// worn test. An owned, unworn accessory shows the check, a worn one only the equip mark.
void PetSkinItemContainer::EquipRefresh(Pet* target) {
  const bool owned = target && target->ExistSkin(MyType, myIndex_);
  const bool worn = owned && target->IsEquipedSkin(MyType, myIndex_);
  if (Go_ExistCheck) Go_ExistCheck->SetActive(owned && !worn);
  if (Go_EquipCheck) Go_EquipCheck->SetActive(worn);
}

// Compares the index without the type, so it suits a list whose rows all show one type.
void PetSkinItemContainer::OnSelectRefresh(int selectedIndex) {
  if (Go_SelectedFrame) Go_SelectedFrame->SetActive(myIndex_ == selectedIndex);
}

// Does not touch the selection frame; that is left to the owner through OnSelectRefresh. The
// callback comes last, after the accessory is marked as seen, and nothing of the row is used after
// it.
void PetSkinItemContainer::Select() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PetCV::SetConfirmNewSkin(MyType, myIndex_);
  if (Go_Alert) Go_Alert->SetActive(false);
  if (SelectCallback) SelectCallback(MyType, myIndex_);
}
