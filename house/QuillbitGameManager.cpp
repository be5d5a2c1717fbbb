#include "house/QuillbitGameManager.h"

#include <vector>

#include "backend/BackendChatUI.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/HouseLayout.h"
#include "house/MainUIManager.h"
#include "pets/Grid.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetInteractionManager.h"
#include "pets/PetManager.h"
#include "pets/PetSkinManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/PopupAdministrator.h"
#include "shell/ResolutionController.h"
#include "shell/Utilities.h"

engine::Ref<QuillbitGameManager> QuillbitGameManager::cache_;

QuillbitGameManager* QuillbitGameManager::Instance() { return engine::CachedInstance(cache_); }

void QuillbitGameManager::Start() { Initialize(); }

void QuillbitGameManager::Initialize() {
  // Popups destroyed by the scene change never closed; the count starts over.
  PopupAdministrator::PopupOpenCount = 0;
  SpawnPets();
  if (PetInteractionManager* interactions = PetInteractionManager::Instance()) interactions->Initialize(false);
  SetPetActionIcon(false);
}

void QuillbitGameManager::SpawnPets() {
  QuillbitGenerator* generator = QuillbitGenerator::Instance();
  if (!generator) return;
  // Copied: a pet's start may save the roster, never change it, but the walk must not depend on that.
  const auto roster = PetManager::Pets;
  for (const auto& pet : roster) {
    Grid* grid = Grid::Instance();
    PetAI* walking = generator->CreatePetAI(*pet, grid ? grid->GetMoveValidVector() : engine::Vec3{});
    if (!walking) continue;
    if (PetSkinManager* skins = PetSkinManager::Instance()) skins->SetTarget(walking->GetMyAnim());
    pet->SetSkin();
  }
}

void QuillbitGameManager::SetPetActionIcon(bool setoffFlag) {
  std::vector<PetAI*> pets;
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (const Pet* record = pet->GetMyPet(); record && !record->IsPlayedAllGame()) pets.push_back(pet);
  Utilities::ShuffleList(pets, engine::Random::Range(0, static_cast<int>(pets.size())));
  bool opened = false;
  for (PetAI* pet : pets)
    if (pet->OpenPetActionIcon(setoffFlag || opened)) opened = true;
}

void QuillbitGameManager::BuildScene() {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform()->SetPosition({0, 0, -1000});
  // Layouts are in UI units: the view is the reference screen's height, one unit a pixel at 720.
  cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(ResolutionController::ReferenceResolution.y / 2);
  engine::GameObject::Create("QuillbitGameManager")->AddComponent<QuillbitGameManager>();
  // The walk grid of the pets, from the house layout; an open floor when the layout is missing.
  HouseLayout::BuildFloor(HouseLayout::Load().value_or(engine::Json::object()));
  engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  engine::Resources::Instantiate(PetSkinManager::TemplatePath);
  engine::GameObject::Create("PetInteractionManager")->AddComponent<PetInteractionManager>();
  auto* lobby = engine::GameObject::Create("MainUIManager");
  auto* logoParent = engine::GameObject::Create("Tf_LogoParent", lobby->transform());
  auto* lobbyUI = lobby->AddComponent<MainUIManager>();
  lobbyUI->Tf_LogoParent = logoParent->transform();
  // The chat button with its alert mark, and the chat screen it opens.
  auto* chatButton = engine::GameObject::Create("Go_ChatBtn", lobby->transform());
  chatButton->transform()->SetLocalPosition({560, -200, -500});
  chatButton->AddComponent<engine::ui::Button>("btn_chat", engine::Vec2{90, 90})->SetHandler(lobbyUI, "ShowChatUI");
  lobbyUI->Go_ChatAlert = engine::GameObject::Create("Go_ChatAlert", chatButton->transform());
  lobbyUI->Go_ChatAlert->transform()->SetLocalPosition({35, 35, -1});
  lobbyUI->Go_ChatAlert->AddComponent<engine::ui::PackedSprite>("icon_alert", engine::Vec2{30, 30});
  lobbyUI->Go_ChatAlert->SetActive(false);
  engine::Resources::Instantiate(BackendChatUI::TemplatePath);
}
