/*
 * Builds and runs a developer row that switches one pet kind between exposed and hidden, kept in
 * Prefs as 1 or 0. The template makes the icons and both buttons; Init then picks the kind and
 * restores its state. It has to come before a press, because both handlers write under Index.
 */
#ifdef QUILLBIT_DEV_TOOLS
#include "house/Cheat_PetContainer.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetCV.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* BuildRow() {
  auto* root = engine::GameObject::Create("Cheat_PetContainer");
  root->AddComponent<engine::ui::PackedSprite>("cheat_row", engine::Vec2{600, 110});
  auto* row = root->AddComponent<Cheat_PetContainer>();
  // Icons are added in kind order, so a position in Images is the kind itself; Init relies on
  // this.
  for (int kind = 0; kind < PetCV::FullCount; ++kind) {
    auto* image = engine::GameObject::Create("Image_" + std::to_string(kind), root->transform());
    image->transform()->SetLocalPosition({-220, 0, -1});
    image->AddComponent<engine::ui::PackedSprite>("pet_icon_" + std::to_string(kind), engine::Vec2{90, 90});
    image->SetActive(false);
    row->Images.push_back(image);
  }
  // The button that shows is the state the kind is in; pressing it switches to the other.
  row->Go_ExposureBtn = PopupTemplates::Button(root->transform(), "Go_ExposureBtn", {150, 0, -1}, row, "Hide",
                                               "cheat_exposure", {180, 80})
                            ->gameObject();
  row->Go_HideBtn =
      PopupTemplates::Button(root->transform(), "Go_HideBtn", {150, 0, -1}, row, "Exposure", "cheat_hide", {180, 80})
          ->gameObject();
  return root;
}
ENGINE_TEMPLATE(Cheat_PetContainer::TemplatePath, BuildRow);

}  // namespace

// One key per kind: kind 3 ends in "_3". Changing the format would lose the choices already
// stored.
std::string Cheat_PetContainer::ExposureKey(int kind) { return engine::Format("PAHFN2O2_{0}", kind); }

const engine::HandlerTable& Cheat_PetContainer::Handlers() const {
  static const auto table = engine::MakeHandlers<Cheat_PetContainer>(
      {{"Exposure", &Cheat_PetContainer::Exposure}, {"Hide", &Cheat_PetContainer::Hide}});
  return table;
}

void Cheat_PetContainer::Init(int index) {
  // Set first, as Hide and Exposure build their key from it.
  Index = index;
  const std::string key = ExposureKey(index);
  // A kind with no stored value counts as exposed. Either branch also writes its state back, so
  // the first Init stores 1.
  if (engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key) <= 0)
    Hide();
  else
    Exposure();
  // An index outside the list leaves every icon off.
  for (std::size_t i = 0; i < Images.size(); ++i)
    if (Images[i]) Images[i]->SetActive(static_cast<int>(i) == index);
}

// Shows the button wired to Hide, so the next press goes the other way.
void Cheat_PetContainer::Exposure() {
  engine::Prefs::SetInt(ExposureKey(Index), 1);
  if (Go_ExposureBtn) Go_ExposureBtn->SetActive(true);
  if (Go_HideBtn) Go_HideBtn->SetActive(false);
}

void Cheat_PetContainer::Hide() {
  engine::Prefs::SetInt(ExposureKey(Index), 0);
  if (Go_HideBtn) Go_HideBtn->SetActive(true);
  if (Go_ExposureBtn) Go_ExposureBtn->SetActive(false);
}
#endif
