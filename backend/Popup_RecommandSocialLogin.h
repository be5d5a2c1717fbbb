#pragma once
// The reminder to sign in with a social account. This first version keeps its text and answers its
// callback false when closed with "Exit"; its sign-in buttons arrive with the backend services.
#include <functional>
#include <string>

#include "shell/PopupManager.h"

class Popup_RecommandSocialLogin : public PopupManager {
 public:
  std::function<void(bool)> callback;
  std::string description;

  void Initialize(std::function<void(bool)> callback, const std::string& description);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
