#pragma once
// The language choice: four buttons in Language order and Ok, which answers the chosen language.
#include <array>
#include <functional>

#include "engine/Ref.h"
#include "shell/Language.h"
#include "shell/PopupManager.h"

namespace engine {
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class Popup_Language : public PopupManager {
 public:
  engine::Transform* Tf_Check = nullptr;
  std::array<engine::ui::PackedSprite*, 4> Ps_Btns{};
  std::function<void(Language)> SelectedLanguageCallback;
  Language CurSelectLanguage = Language::Korean;

  // owner, when given, is the screen that asked: the answer is dropped once it is gone (the back
  // key may close a settings popup under this one, which takes no back-key entry).
  void Initialize(std::function<void(Language)> callback, engine::Component* owner = nullptr);
  void Korean();
  void English();
  void Chinese_S();
  void Chinese_T();
  void Ok();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void Select(Language language);
  void ShowState();

  engine::Ref<engine::Component> owner_;
  bool hasOwner_ = false;
};
