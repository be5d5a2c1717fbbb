#pragma once
// The generic message: a title, a text and one or two buttons, answering true (Yes) or false (No).
#include <functional>
#include <string>

#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Popup_Message : public PopupManager {
 public:
  engine::GameObject* Go_Title = nullptr;
  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_Description = nullptr;
  engine::GameObject* Go_Yes = nullptr;
  engine::TextMesh* Text_Yes = nullptr;
  engine::GameObject* Go_No = nullptr;
  engine::TextMesh* Text_No = nullptr;
  engine::GameObject* Go_BackBlack = nullptr;
  std::function<void(bool)> Callback;

  // yesMode: a one-button notice (Yes alone, centred). setoffBackBlack: no dark backdrop.
  void Initialize(const std::string& title, const std::string& description, const std::string& yesBtn,
                  const std::string& noBtn, std::function<void(bool)> callback, bool yesMode, bool setoffBackBlack);
  void Yes();
  // Also the back key's handler, so the back key answers false even on a one-button notice.
  void No();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  // The template's builder, shared with the live-ops login reminder's template.
  static engine::GameObject* Build(std::string name);

 private:
  void Answer(bool yes);
  bool answered_ = false;
};
