#pragma once
// The out-of-energy popup of care mode: the time to the next pet-action energy, a refill to the
// maximum for jewels, and one energy for a rewarded video when one is ready.
#include "profile/User.h"
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

class Popup_NotenoughPetActionCurrency : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_NotenoughPetActionCurrency";

  engine::GameObject* Go_ShowVideoBtn = nullptr;
  engine::GameObject* Go_BuyBtn = nullptr;
  engine::Transform* Tf_GemIcon = nullptr;
  engine::GameObject* Go_TimerObj = nullptr;
  engine::GameObject* Go_NotConnectMsg = nullptr;
  engine::TextMesh* Text_PAEnergyTimer = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  int maxEnergyCount = 4;

  void Initialize();
  // The profile's pet-action energy timer, every second while open.
  void EnergyTimerUpdate(int curCount, int remainSeconds);
  void Buy();
  void ShowVideo();
  void Success();
  void Success(int charging_count);
  void Exit();
  void DieListener() override;
  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void Unsubscribe();
  User* subscribedUser_ = nullptr;
  engine::Event<int, int>::Id timerListener_ = 0;
};
