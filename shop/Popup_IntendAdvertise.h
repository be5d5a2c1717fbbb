#pragma once
// Asks whether the player wants to watch a video for the reward that would cover a shortage.
// First version: the question with its two answers ("Yes", "No"; the back key answers no).
#include <functional>

#include "shell/PopupManager.h"

class Popup_IntendAdvertise : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_IntendAdvertise";
  void Initialize(std::function<void(bool)> callback);
  void Yes();
  void No();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void Answer(bool yes);
  std::function<void(bool)> callback_;
};
