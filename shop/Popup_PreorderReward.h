#pragma once
// Thanks the player with a pet: shows the pet's picture and one button; closing runs the
// caller's end callback once. It keeps no back-key entry.
#include <functional>

#include "engine/Ref.h"
#include "engine/ui/PackedSprite.h"
#include "shell/PopupManager.h"

class Popup_PreorderReward : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_PreorderReward";

  void Initialize(int rewardPetIndex, std::function<void()> end_callback);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  int RewardPetIndex = 0;
  engine::Ref<engine::ui::PackedSprite> Sprite_Pet;

 private:
  std::function<void()> endCallback_;
};
