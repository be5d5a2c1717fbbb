#include "house/QuillbitGameManager.h"

#include <vector>

#include "backend/BackendChatUI.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/CameraManager.h"
#include "house/CameraSettings.h"
#include "house/GridUIManager.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/HouseLayout.h"
#include "house/MapBlockManager.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "pets/Grid.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetInteractionManager.h"
#include "pets/PetManager.h"
#include "pets/PetSkinManager.h"
#include "pets/PetUIManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/BGMManager.h"
#include "shell/PopupAdministrator.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuestTimer.h"
#include "shell/ResolutionController.h"
#include "shell/Utilities.h"

engine::Ref<QuillbitGameManager> QuillbitGameManager::cache_;

QuillbitGameManager* QuillbitGameManager::Instance() { return engine::CachedInstance(cache_); }

void QuillbitGameManager::Initialize() {
  // Popups destroyed by the scene change never closed; the count starts over.
  PopupAdministrator::PopupOpenCount = 0;
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->SetLayer(LobbyBarLayer);
    bar->OpenDefault();
  }
  // The areas of cleared quests open before any pet looks for a free place.
  if (MapBlockManager* blocks = MapBlockManager::Instance()) blocks->GridUpdate();
  SpawnPets();
  if (PetInteractionManager* interactions = PetInteractionManager::Instance()) interactions->Initialize(false);
  SetPetActionIcon(false);
  if (BGMManager* music = BGMManager::Instance()) music->PlaySmooth("Sounds/BGM/bgm_lobby01", 0.5f, 1.0f);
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
    // The house camera draws the pets; the UI camera draws everything off the house layers.
    engine::Layers::SetLayerByName(walking->gameObject(), "PetUI");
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

int QuillbitGameManager::HouseLayers() {
  return engine::Layers::GetMask({"Ground", "OnGridUI", "MapBlock", "PetUI", "Obstacle", "NotDestination", "Rug"});
}

// The house camera looks down at the ground diagonal; its view of the floor is a diamond.
CameraManager* QuillbitGameManager::BuildCameraRig() {
  auto* houseObject = engine::GameObject::Create("Main Camera");
  houseObject->SetTag(engine::Camera::kMainCameraTag);
  houseObject->transform()->SetRotation(
      engine::Quaternion::Euler(CameraPitch, CameraYaw, 0));
  houseObject->transform()->SetPosition(HouseOrigin -
                                        houseObject->transform()->forward() * CameraDistance);
  auto* houseCamera = houseObject->AddComponent<engine::Camera>();
  houseCamera->SetCullingMask(HouseLayers());
  houseCamera->SetBackgroundColor({0.55f, 0.72f, 0.52f, 1});

  // The lobby, the bar and every popup draw over the house through the UI camera.
  auto* uiObject = engine::GameObject::Create("UI Camera");
  uiObject->SetTag(engine::Camera::kUICameraTag);
  auto* uiCamera = uiObject->AddComponent<engine::Camera>();
  uiCamera->SetCullingMask(engine::Layers::kEverything & ~HouseLayers());
  uiCamera->SetDepth(1);
  uiObject->AddComponent<CameraSettings>();

  // Under everything the camera can show, wider than the walk grid, with the corners it keeps to.
  auto* ground = engine::GameObject::Create("Ground");
  ground->SetLayer(engine::Layers::Ground);
  ground->transform()->SetPosition(HouseOrigin + engine::Vec3{0, -0.1f, 0});
  const float side = GroundSide;
  ground->AddComponent<engine::BoxCollider>()->SetSize({side, 0.1f, side});
  auto* floor = engine::GameObject::Create("Ps_Ground", ground->transform());
  floor->SetLayer(engine::Layers::Ground);
  floor->AddComponent<engine::ui::SpriteRenderer>("house_ground", engine::Vec2{side, side})
      ->SetColor({0.80f, 0.68f, 0.50f, 1});
  auto* left = engine::GameObject::Create("CameraClampLeft");
  left->transform()->SetPosition(HouseOrigin + engine::Vec3{0, 0, ClampReach});
  auto* right = engine::GameObject::Create("CameraClampRight");
  right->transform()->SetPosition(HouseOrigin - engine::Vec3{0, 0, ClampReach});

  auto* manager = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  manager->MainCamera = houseCamera;
  manager->UICam = uiCamera;
  manager->CameraClampLeft = left->transform();
  manager->CameraClampRight = right->transform();
  return manager;
}

void QuillbitGameManager::BuildScene() {
  BuildCameraRig();
  engine::GameObject::Create("QuillbitGameManager")->AddComponent<QuillbitGameManager>();
  // The walk grid of the pets, from the house layout; an open floor when the layout is missing.
  const engine::Json layout = HouseLayout::Load().value_or(engine::Json::object());
  HouseLayout::BuildFloor(layout, HouseOrigin);
  engine::GameObject::Create("GridUIManager")->AddComponent<GridUIManager>();
  engine::GameObject* care = PetUIManager::Build();
  engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  engine::Resources::Instantiate(PetSkinManager::TemplatePath);
  PetInteractionManager::Build(layout, HouseOrigin);
  auto* runner = engine::GameObject::Create("QuestLoadUIManager")->AddComponent<QuestLoadUIManager>();
  runner->timer = QuestTimer::Build(runner);
  auto* lobby = engine::GameObject::Create("MainUIManager");
  auto* lobbyUI = lobby->AddComponent<MainUIManager>();
  lobbyUI->BuildLobby(lobby->transform());
  lobbyUI->Go_PetUI = care->transform()->Find("Go_PetUI")->gameObject();
  // The furniture in the saved skins, the locked areas and the seasons, from the same layout.
  FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Build(layout, HouseOrigin, lobby->transform());
  // The quest runner reveals the quest furniture and lights the note book button's badge.
  if (skins) runner->QuestFurnitures = skins->questFurniture;
  runner->Go_Alert = lobbyUI->Go_MasternoteAlert;
  // The chat screen the lobby's chat button opens.
  engine::Resources::Instantiate(BackendChatUI::TemplatePath);
}
