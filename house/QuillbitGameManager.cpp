#include "house/QuillbitGameManager.h"

#include "backend/BackendChatUI.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ResolutionController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "house/HouseLayout.h"
#include "house/MainUIManager.h"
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
  // The walk grid of the pets, from the house layout; an open floor when the layout is missing.
  HouseLayout::BuildFloor(HouseLayout::Load().value_or(engine::Json::object()));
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
