#include "house/QuillbitGameManager.h"

#include "engine/Camera.h"
#include "shell/ResolutionController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "house/HouseLayout.h"
#include "house/MainUIManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/PopupAdministrator.h"

engine::Ref<QuillbitGameManager> QuillbitGameManager::cache_;

QuillbitGameManager* QuillbitGameManager::Instance() { return engine::CachedInstance(cache_); }

void QuillbitGameManager::Start() { Initialize(); }

void QuillbitGameManager::Initialize() {
  // Popups destroyed by the scene change never closed; the count starts over.
  PopupAdministrator::PopupOpenCount = 0;
}

void QuillbitGameManager::BuildScene() {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform()->SetPosition({0, 0, -1000});
  // Layouts are in UI units: the view is the reference screen's height, one unit a pixel at 720.
  cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(ResolutionController::ReferenceResolution.y / 2);
  engine::GameObject::Create("QuillbitGameManager")->AddComponent<QuillbitGameManager>();
  engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  // The walk grid of the pets, from the house layout; an open floor when the layout is missing.
  HouseLayout::BuildFloor(HouseLayout::Load().value_or(engine::Json::object()));
  auto* lobby = engine::GameObject::Create("MainUIManager");
  auto* logoParent = engine::GameObject::Create("Tf_LogoParent", lobby->transform());
  lobby->AddComponent<MainUIManager>()->Tf_LogoParent = logoParent->transform();
}
