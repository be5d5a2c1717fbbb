#pragma once
// The energy popup: the energy now and the time to the next point, a refill to the maximum for
// jewels, and one point for a rewarded video, taken on its reward panel. It sets itself up when it
// starts (it has no Initialize); when it closes the currency bar gets its earlier layout and its store
// buttons back.
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Popup_BuyEnergy : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_BuyEnergy";

  engine::TextMesh* Text_GamePlayCurrencyCount = nullptr;
  engine::GameObject* Go_RemainTimeItems = nullptr;
  engine::TextMesh* Text_RemainTime = nullptr;
  engine::GameObject* Go_MaxChargedGamePlayCurrency = nullptr;
  engine::GameObject* Go_NotConnectInternetMsg = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::GameObject* Go_AdvertiseBtn = nullptr;
  engine::GameObject* Go_BuyBtn = nullptr;
  engine::GameObject* Go_ConfirmBtn = nullptr;
  engine::GameObject* Go_RewardPopup = nullptr;
  engine::TextMesh* Text_Reward = nullptr;
  // The popup closed through its own close path.
  bool IsValidExit = false;

  void Start() override;
  void OnDestroy() override;

  // Below the maximum: buy, and the video while one is available (else buy alone, centred). At the
  // maximum: only the close button.
  void SetButtons();
  void OnEnergyTimerUpdate(int updatedCount, int remainSeconds);

  void ShowVideo();
  // The video paid out: the reward panel announces the point; it is added when taken.
  void OpenRewardPopup();
  void GetReward();
  void Buy();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void Unsubscribe();
  // Adds the video's point and hides its panel.
  void TakeVideoReward();
  int timerListener_ = 0;
  bool subscribed_ = false;
};
