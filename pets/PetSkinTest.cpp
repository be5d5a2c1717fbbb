/*
 * Lays out a grid of developer buttons and runs their actions on one spawned pet model. Build
 * makes the panel, the accessory service and the buttons, and the actions meet in currentPet,
 * which is null until SpawnPet runs and again after DeletePet. Dressing goes through the shared
 * accessory service, which has to be pointed at the current model before it is used.
 */
#include "pets/PetSkinTest.h"

#ifdef QUILLBIT_DEV_TOOLS
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetSkinEquipsVisualsComponent.h"
#include "pets/PetSkinManager.h"
#include "pets/QuillbitGenerator.h"

namespace {

constexpr float kKindButton = 100;
constexpr float kAssetButton = 50;
constexpr int kKindsPerRow = 20;
constexpr float kPetScale = 250;
const char* const kLoops[] = {"idle_stand", "idle_sit", "run", "walk", "eat", "sleep", "play", "stroke"};

}  // namespace

// The click handler holds a weak Ref and not a raw this, so a click that arrives after the panel
// is gone does nothing. The action receives the live panel as its argument, which lets the
// callers' lambdas capture just their own values.
void PetSkinTest::AddButton(const std::string& objectName, const std::string& label, engine::Vec3 position,
                            float size, std::function<void(PetSkinTest&)> action) {
  auto* object = engine::GameObject::Create(objectName, transform());
  object->transform()->SetLocalPosition(position);
  auto* button = object->AddComponent<engine::ui::Button>("dev_button", engine::Vec2{size, size});
  engine::Ref<PetSkinTest> self(this);
  button->SetOnClick([self, action] {
    if (PetSkinTest* panel = self.get()) action(*panel);
  });
  auto* text = engine::GameObject::Create("Text", object->transform())->AddComponent<engine::TextMesh>(label);
  text->SetFontSize(size / 5);
  engine::Layers::SetLayerByName(object, "UI");
}

// The former model is destroyed first, so the panel holds one pet at a time. The new one is
// dressed in its base skin before the service takes it as target.
void PetSkinTest::SpawnPet(int kind) {
  DeletePet();
  currentPet = QuillbitGenerator::GetInstantiatedPetAnimation(kind, true);
  currentPet->transform()->SetParent(Tf_PetParent, false);
  currentPet->transform()->SetLocalPosition({0, 0, 0});
  currentPet->transform()->SetLocalScale(kPetScale);
  currentPet->SetModelLayer("UI");
  currentPet->SetSkin("normal");
  currentPet->SetAnimation("idle_stand", true, {});
  if (PetSkinManager* skins = PetSkinManager::Instance()) skins->SetTarget(currentPet);
}

void PetSkinTest::EquipAsset(const PetSkinAsset* asset) {
  PetSkinManager* skins = PetSkinManager::Instance();
  if (!currentPet || !skins) return;
  // The service has a single target for the whole scene, so it is set again before each use here;
  // a model spawned elsewhere may have taken its place.
  skins->SetTarget(currentPet);
  skins->Equip(currentPet->visualTarget, asset, false);
}

void PetSkinTest::OptimizeAtlas() {
  if (currentPet && currentPet->visualTarget) currentPet->visualTarget->OptimizeSkin();
}

void PetSkinTest::RemoveSkins() {
  PetSkinManager* skins = PetSkinManager::Instance();
  if (!currentPet || !skins) return;
  skins->SetTarget(currentPet);
  // Walks the hook types the service knows, whether or not the pet wears something there.
  for (const EquipHook& hook : skins->equippables) skins->UnEquip(currentPet->visualTarget, hook.type, false);
}

void PetSkinTest::DeletePet() {
  if (currentPet) engine::Destroy(currentPet->gameObject());
  // The null is what the other actions test, so they do nothing until another pet is spawned.
  currentPet = nullptr;
}

void PetSkinTest::PlayLoop(const std::string& clip) {
  if (currentPet) currentPet->SetAnimation(clip, true, {});
}

void PetSkinTest::PlayCute() {
  if (!currentPet) return;
  // The pet may be deleted while the clip plays; the Ref then reads as null and the return to idle
  // is skipped.
  engine::Ref<PetAnimation> pet(currentPet);
  currentPet->PlayCuteAnimation([pet] {
    if (pet) pet->SetAnimation("idle_stand", true, {});
  });
}

engine::GameObject* PetSkinTest::Build() {
  auto* root = engine::GameObject::Create("PetSkinTest");
  auto* panel = root->AddComponent<PetSkinTest>();
  panel->Tf_PetParent = engine::GameObject::Create("Tf_PetParent", root->transform())->transform();
  panel->Tf_PetParent->SetLocalPosition({0, -100, 0});
  for (int kind = 0; kind < PetCV::FullCount; ++kind) {
    // Integer division gives the row and the remainder the column: kind 23 is column 3 of row 1,
    // so x is -600 + 300 = -300 and y is 310 - 100 = 210.
    const float x = -600 + (kind % kKindsPerRow) * kKindButton, y = 310 - (kind / kKindsPerRow) * kKindButton;
    panel->AddButton(engine::Format("Btn_Kind_{0:D2}", kind), PetCV::GetName(kind, false), {x, y, 0}, kKindButton,
                     [kind](PetSkinTest& test) { test.SpawnPet(kind); });
  }
  // The accessory rows: one per type, each button named by the type's letter and its running number.
  auto* skins = engine::Resources::Instantiate<PetSkinManager>(PetSkinManager::TemplatePath);
  const std::pair<PetSkinType, const char*> rows[] = {
      {PetSkinType::Hat, "H"}, {PetSkinType::Necklace, "N"}, {PetSkinType::Glasses, "G"}};
  float y = 110;
  for (const auto& [type, letter] : rows) {
    int number = 0;
    for (const PetSkinAsset* asset : skins->GetSkinAssetList(type)) {
      const std::string label = engine::Format("{0}_{1:D2}", letter, number);
      // The button keeps a raw pointer into the service's skinAssets, so that vector must not be
      // refilled while the panel lives. Number 3 of the first row stands at x -620 + 150 = -470, y
      // 110; the next rows are at 60 and 10.
      panel->AddButton("Btn_" + label, label, {-620 + number * kAssetButton, y, 0}, kAssetButton,
                       [asset](PetSkinTest& test) { test.EquipAsset(asset); });
      ++number;
    }
    y -= kAssetButton;
  }
  float x = 400;
  panel->AddButton("Btn_Optimize", "Optimize\nAtlas", {x, -200, 0}, kKindButton, [](PetSkinTest& t) { t.OptimizeAtlas(); });
  panel->AddButton("Btn_Remove", "Remove\nskins", {x + 100, -200, 0}, kKindButton, [](PetSkinTest& t) { t.RemoveSkins(); });
  panel->AddButton("Btn_Delete", "Delete\npet", {x + 200, -200, 0}, kKindButton, [](PetSkinTest& t) { t.DeletePet(); });
  x = -600;
  for (const char* clip : kLoops) {
    const std::string name = clip;
    panel->AddButton("Btn_" + name, name, {x, -320, 0}, kKindButton, [name](PetSkinTest& t) { t.PlayLoop(name); });
    x += kKindButton;
  }
  // x has moved on past the eight loops, from -600 to 200, so this button closes the row.
  panel->AddButton("Btn_cute", "cute", {x, -320, 0}, kKindButton, [](PetSkinTest& t) { t.PlayCute(); });
  return root;
}
ENGINE_TEMPLATE(PetSkinTest::TemplatePath, PetSkinTest::Build);
#endif
