#pragma once
// Presents a gift pet and runs the caller's action when the player confirms. It keeps no back-key
// entry, so only its button closes it.
#include <functional>

#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

class Popup_PreorderReward : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_PreorderReward";

  engine::Transform* Tf_PetPivot = nullptr;
  engine::TextMesh* Text_PetName = nullptr;
  std::function<void()> Callback;
  int RewardPetIndex = 0;

  void Initialize(int rewardPetIndex, std::function<void()> end_callback);
  void Yes();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
