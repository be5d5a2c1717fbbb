#pragma once
// A story character's message: a title and a text with one button to close it.
#include <string>

#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}

class Popup_CharacterMessage : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_CharacterMessage";
  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_Description = nullptr;

  void Initialize(const std::string& title, const std::string& msg);
  void Done();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
