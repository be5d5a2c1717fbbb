#pragma once
// Announces an amount of jewels, gold or candy and adds it when the player takes it (the button or
// the back key). Any other reward type shows no icon and no message, adds nothing, and still calls
// back.
#include <functional>
#include <string>

#include "profile/RewardType.h"
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Popup_ReceiveReward : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_ReceiveReward";

  engine::GameObject* Go_CashCurrencyIcon = nullptr;
  engine::GameObject* Go_UpgradeCurrencyIcon = nullptr;
  engine::GameObject* Go_DecorationCurrencyIcon = nullptr;
  engine::TextMesh* Text_Reward = nullptr;
  int RewardCount = 0;
  RewardType MyType = RewardType::Currency_Cash;
  std::function<void()> DieCallback;

  void Initialize(RewardType type, int count, std::function<void()> dieCallback);
  // The message's text key for the reward type; empty for a type that is not a currency.
  std::string MessageKey() const;
  void Receive();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
