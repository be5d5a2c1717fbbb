#pragma once
// The suggestion to sign in with a social account, from the lobby's title screen. The answer is
// whether the player goes to sign in (true, "Exit") or plays on without (false, "Yes").
#include <functional>
#include <string>

#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class Popup_RecommandSocialLogin : public PopupManager {
 public:
  engine::ui::PackedSprite* Ps_PlatformIcon = nullptr;
  engine::TextMesh* Text_Description = nullptr;
  std::function<void(bool)> Callback;

  // An empty description gives the default message with its highlighted part.
  void Initialize(std::function<void(bool)> callback, const std::string& description);
  void Yes();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  static std::string DefaultDescription();

 private:
  void Answer(bool value);
};
