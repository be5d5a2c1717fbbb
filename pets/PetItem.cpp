/*
 * Shows one pet kind in a clickable slot and reports clicks to its owner. Build makes a hidden
 * picture for every kind, Initialize then shows one of them and stores the callback, and Refresh
 * moves the frame when the selection changes. A click does not frame the slot itself; that waits
 * for a Refresh.
 */
#include "pets/PetItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetCV.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

// Build binds the button by the text "Select", so the name here and there must stay equal.
const engine::HandlerTable& PetItem::Handlers() const {
  static const auto table = engine::MakeHandlers<PetItem>({{"Select", &PetItem::Select}});
  return table;
}

// A kind without a picture, such as -1, leaves all the pictures hidden.
void PetItem::Initialize(int index, std::function<void(int)> selectCallback) {
  petIndex_ = index;
  SelectCallback = std::move(selectCallback);
  for (std::size_t kind = 0; kind < Go_Pets.size(); ++kind)
    if (Go_Pets[kind]) Go_Pets[kind]->SetActive(static_cast<int>(kind) == index);
  if (Go_SelectedFrame) Go_SelectedFrame->SetActive(false);
}

void PetItem::Refresh(int mainSelectedIndex) {
  if (Go_SelectedFrame) Go_SelectedFrame->SetActive(petIndex_ == mainSelectedIndex);
}

// The click sounds even when no callback is set.
void PetItem::Select() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (SelectCallback) SelectCallback(petIndex_);
}

PetItem* PetItem::Build(engine::Transform* parent, std::string name, engine::Vec3 local) {
  auto* button = PopupTemplates::Button(parent, std::move(name), local, nullptr, "", "slot_pet", {140, 140});
  auto* item = button->gameObject()->AddComponent<PetItem>();
  button->SetHandler(item, "Select");
  engine::Transform* tf = button->transform();
  // The pictures are added in kind order because Initialize uses the position in Go_Pets as the
  // kind.
  for (int kind = 0; kind < PetCV::FullCount; ++kind) {
    auto* picture = engine::GameObject::Create("Go_Pet" + std::to_string(kind), tf);
    picture->transform()->SetLocalPosition({0, 0, -1});
    picture->AddComponent<engine::ui::PackedSprite>("pet_" + std::to_string(kind), engine::Vec2{120, 120});
    picture->SetActive(false);
    item->Go_Pets.push_back(picture);
  }
  auto* frame = engine::GameObject::Create("Go_SelectedFrame", tf);
  frame->transform()->SetLocalPosition({0, 0, -2});
  frame->AddComponent<engine::ui::PackedSprite>("frame_selected", engine::Vec2{150, 150});
  frame->SetActive(false);
  item->Go_SelectedFrame = frame;
  return item;
}
