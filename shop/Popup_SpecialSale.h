#pragma once
// The timed promotion: 400 jewels and one of each of four boosters, with a countdown to the stored
// end of the offer ("special1_endDate"). Buying it ends the offer at once.
#include "engine/Routine.h"
#include "shell/PopupManager.h"
#include "shop/InAppItemType.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Popup_SpecialSale : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_SpecialSale";
  static constexpr const char* EndDateKey = "special1_endDate";

  engine::GameObject* Go_Discount = nullptr;
  engine::TextMesh* Text_DiscountPercent = nullptr;
  engine::TextMesh* Text_CashCount = nullptr;
  engine::TextMesh* Text_ItemCount0 = nullptr;
  engine::TextMesh* Text_ItemCount1 = nullptr;
  engine::TextMesh* Text_ItemCount2 = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::TextMesh* Text_Timer = nullptr;
  InAppItemType MyType = InAppItemType::Package;
  // The seconds the timer shows.
  int second = 0;

  void Initialize();
  void Buy();
  void PurchaseCallback(bool success);
  void Exit();
  void DieListener() override;
  void OnApplicationPause(bool paused) override;
  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine Countdown(int seconds);
  void ShowTimer();
};
