#pragma once
// The timed quest's wait: the same countdown as its card, with a jewel price that skips it and starts
// the quest at once. It closes itself when the wait ends.
#include "engine/Event.h"
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Popup_WaitQuest : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_WaitQuest";

  engine::TextMesh* Text_Timer = nullptr;
  engine::GameObject* Go_CashIcon = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::GameObject* Go_Discount = nullptr;
  engine::TextMesh* Text_Discount = nullptr;
  // Seconds left at the last tick.
  int DoingTime = 0;

  // `doingTime`: seconds since the wait began.
  void Initialize(int doingTime);
  void SetDiscountIcon();
  void TimerDelegate(int doingTime);
  void TimerEndDelegate();
  void Buy();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Event<int>::Id tick_ = 0;
  engine::Event<>::Id end_ = 0;
  bool subscribed_ = false;
  // Closed once: the skip's own countdown end must not close it again.
  bool closed_ = false;
};
