#pragma once
// The running count of a stage: gold earned, progress towards the goal, the clock of a stage limited
// by time or the customers left in one limited by customers, and the goal panel that shows them. At
// the limit it decides between clear and failure, first offering a paid continue when the player may
// use one; continues have no limit. It feeds the combo and takes every answer of the delivery
// routing.
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonRetryType.h"

class TycoonCombo;
class TycoonGameManager;
namespace engine {
class Animator;
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
class ProgressBar;
}  // namespace ui
}  // namespace engine

class TycoonGameScoreManager : public engine::Component {
 public:
  // The goal panel.
  engine::Transform* Tf_Pivot = nullptr;
  engine::GameObject* Go_DefaultBack = nullptr;
  engine::GameObject* Go_BonusModeBack = nullptr;
  TycoonGameManager* gameManager = nullptr;
  engine::GameObject* Go_ClockIcon = nullptr;
  engine::GameObject* Go_CustomerIcon = nullptr;
  engine::TextMesh* Text_ClockOrCustomer = nullptr;
  // Its bool "on" is the limit warning.
  engine::Animator* ClockOrCustomerAnim = nullptr;
  // Frame 0 score, 1 deliveries, 2 happy customers.
  engine::ui::PackedSprite* Ps_ClearIcon = nullptr;
  engine::ui::ProgressBar* PgBar_Clear = nullptr;
  engine::Transform* Tf_CashIcon = nullptr;
  engine::TextMesh* Text_Clear = nullptr;
  engine::TextMesh* Text_BonusMode_Clear = nullptr;

  int gold = 0;
  int gold_base = 0;
  int gold_combo = 0;
  // Gold in ScoreMode, accepted items in RelayMode, happy customers in LikeMode.
  float score = 0;
  int five_combo_count = 0;
  int CurrentCustomerCount = 0;
  int ClockTime = 0;
  TycoonGameMode gameMode = TycoonGameMode::ScoreMode;
  TycoonRetryType MyRetryType = TycoonRetryType::NotRetry;
  TycoonCombo* comboSystem = nullptr;
  bool IsPause = false;
  int MyGoalCount = 0;

  void Initialize(int limitTime, int limitCustomerCount, int goalScoreCount, int goalRelayCount, int goalLikeCount);
  // Starts the clock routine.
  void GameStart(int limitTime);
  void OnLimitEffect(bool _on);
  void AddScore(float _score);
  void OutCustomer();
  void AddCustomerCount(int count);
  void Pause(bool state);
  void GameEnd();
  // One answer of the delivery routing, as it came; raised before it is counted.
  struct RoutingAnswer {
    engine::Vec3 effectStartPos;
    bool receiver_clear = false;
    bool receive_success = false;
    float curWaitValue = 0;
    int targetGoldValue = 0;
    engine::Vec3 comboEffectPos;
  };
  engine::Event<const RoutingAnswer&> Answered;
  // One answer of the delivery routing.
  void ReceiveSuccess(engine::Vec3 effectStartPos, bool receiver_clear, bool receive_success, float curWaitValue,
                      int targetGoldValue, engine::Vec3 comboEffectPos);
  void Callback_CustomerAllOut() { SuccessGameCheck(TycoonRetryType::CustomerOut); }
  // The end-of-limit decision.
  void SuccessGameCheck(TycoonRetryType type);
  // The continue offer after a failure of the stage's extra condition.
  void PenaltyRetry(TycoonGameFailType failType, std::function<void(bool)> retryCallback);
  // The score as the result and the offers take it: nearest whole number, halves to even.
  int RoundedScore() const;

 private:
  engine::Routine Clock(int limitTime);
  void RetryAnswer(TycoonRetryType type, int remaining, bool answer);
  void ShowLimit(int value);
};
