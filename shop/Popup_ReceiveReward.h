#pragma once
// One currency reward the player takes with a button (the first-login jewels). First version: the
// three currencies it names; the amount is added when taken.
#include <functional>

#include "profile/RewardType.h"
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}

class Popup_ReceiveReward : public PopupManager {
 public:
  engine::TextMesh* Text_Count = nullptr;
  RewardType rewardType = RewardType::Currency_Cash;
  int rewardCount = 0;
  std::function<void()> dieCallback;

  void Initialize(RewardType type, int count, std::function<void()> callback);
  void Receive();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
