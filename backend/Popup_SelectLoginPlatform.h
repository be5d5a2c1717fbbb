#pragma once
// The choice of social account to sign in with, with the first-login reward's badge. It closes as
// soon as a sign-in starts; the sign-in goes on behind the input block.
#include <functional>

#include "backend/BackendManager.h"
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

class Popup_SelectLoginPlatform : public PopupManager {
 public:
  engine::GameObject* Go_GoogleBtn = nullptr;
  engine::GameObject* Go_AppleBtn = nullptr;
  engine::Transform* Tf_FacebookBtn = nullptr;
  engine::GameObject* Go_FirstLoginReward = nullptr;
  engine::TextMesh* Text_RewardCount = nullptr;
  std::function<void(bool)> DoConnectTryCallback;
  std::function<void(BackendManager::LoginResult)> ResultCallback;

  void Initialize(std::function<void(bool)> doConnectTryCallback,
                  std::function<void(BackendManager::LoginResult)> resultCallback);
  void ConnectGoogle();
  void ConnectApple();
  void ConnectFacebook();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void Connect(void (BackendManager::*login)(std::function<void(BackendManager::LoginResult)>));
};
