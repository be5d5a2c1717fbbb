#include "pets/Effect_CreatePet.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "house/CameraManager.h"
#include "shell/PopupAdministrator.h"

void Effect_CreatePet::Initialize(bool _new, int kind_, std::function<void()> closeCallback) {
  isNew = _new;
  kind = kind_;
  close_ = std::move(closeCallback);
  // Over the bare house the camera would take the taps meant for the reveal; a popup underneath
  // holds the camera already.
  CameraManager* camera = CameraManager::Instance();
  if (camera && PopupAdministrator::PopupOpenCount == 0) {
    camera->IsBlockInput = true;
    blockedCamera_ = true;
  }
}

void Effect_CreatePet::Close() {
  auto close = std::move(close_);
  close_ = nullptr;
  if (blockedCamera_) {
    blockedCamera_ = false;
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
  }
  engine::Destroy(gameObject());
  if (close) close();
}

const engine::HandlerTable& Effect_CreatePet::Handlers() const {
  static const auto table = engine::MakeHandlers<Effect_CreatePet>({{"Close", &Effect_CreatePet::Close}});
  return table;
}

engine::GameObject* Effect_CreatePet::Build() {
  auto* root = engine::GameObject::Create("Effect_CreatePet");
  root->AddComponent<Effect_CreatePet>();
  return root;
}

ENGINE_TEMPLATE(Effect_CreatePet::TemplatePath, Effect_CreatePet::Build);
