#pragma once
// Told when the stars do not reach a quest's cost: it offers a tycoon game to earn more.
#include <functional>

#include "shell/PopupManager.h"

class Popup_NotenoughStar : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_NotenoughStar";
  std::function<void()> PlayingCallback;

  void Initialize(std::function<void()> playingCallback);
  // Goes to the tycoon start popup; back in the lobby after the game, the note book opens.
  void Play();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
