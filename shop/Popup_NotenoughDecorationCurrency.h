#pragma once
// A plain notice that candy is missing, under a title the caller gives.
#include <string>

#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}

class Popup_NotenoughDecorationCurrency : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_NotenoughDecorationCurrency";

  engine::TextMesh* Text_Title = nullptr;

  void Initialize(const std::string& title);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
