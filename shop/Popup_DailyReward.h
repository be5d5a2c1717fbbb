#pragma once
// The daily reward board: a week of seven rewards, opened by the lobby once a full day has passed
// since the last one. Days already received carry a stamp and today is highlighted; the player
// receives today's reward, or twice it after a rewarded video. Closing is receiving: the back key
// receives too.
#include <array>

#include "engine/Color.h"
#include "engine/Routine.h"
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class DailyCover;

class Popup_DailyReward : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_DailyReward";
  static constexpr int DayCount = 7;

  engine::Transform* Tf_NormalBtn = nullptr;
  engine::GameObject* Go_DoubleBtn = nullptr;
  std::array<DailyCover*, DayCount> dailyCovers{};
  engine::Color TodayFontColor{1.0f, 0.93f, 0.35f, 1.0f};
  bool IsStartReceiveAction = false;
  bool X2Flag = false;
  DailyCover* target = nullptr;

  void Initialize();
  void Receive();
  void ReceiveX2();
  void ShowVideoCallback();

  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine ReceiveSequence();
  void CentreReceiveButton();
};
