/*
 * Keeps a stage's gold, goal progress and remaining limit, and refreshes the goal panel whenever
 * one of them changes. Initialize must run before GameStart, because it picks the goal and loads
 * the customer count that the clock routine later shows. Served deliveries enter through
 * ReceiveSuccess, which books the gold, turns the answer into a score step for the current mode
 * and then feeds the combo. The limit runs out either in the clock loop or through the spawner's
 * callback, and both lead to SuccessGameCheck. That ends the game or offers a retry, whose answer
 * refills the same kind of limit.
 */
#include "tycoon/TycoonGameScoreManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "house/TopInfoBar.h"
#include "shell/PopupAdministrator.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCombo.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"

namespace {
// Fixed times are sums of 0.02 s steps: a second is counted only once clearly more than 1 s passed.
constexpr double kTimeSlack = 1e-6;

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(engine::Transform* transform, bool shown) {
  if (transform) transform->gameObject()->SetActive(shown);
}
template <typename T>
void ShowComponent(T* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void TycoonGameScoreManager::Initialize(int limitTime, int limitCustomerCount, int goalScoreCount, int goalRelayCount,
                                        int goalLikeCount) {
  const bool bonus = StaticSetting::IsEnterBonusMode;
  // Fetched before OnLimitEffect(false) below, which does nothing while the animator is null.
  ClockOrCustomerAnim = Text_ClockOrCustomer ? Text_ClockOrCustomer->GetComponent<engine::Animator>() : nullptr;
  if (bonus) {
    if (comboSystem) comboSystem->gameObject()->SetActive(false);
  } else if (comboSystem) {
    comboSystem->Init();
  }
  OnLimitEffect(false);
  Show(Go_ClockIcon, limitTime > 0);
  Show(Go_CustomerIcon, limitCustomerCount > 0);
  gameMode = TycoonGameMode::ScoreMode;
  const std::pair<int, TycoonGameMode> goals[] = {{goalScoreCount, TycoonGameMode::ScoreMode},
                                                  {goalRelayCount, TycoonGameMode::RelayMode},
                                                  {goalLikeCount, TycoonGameMode::LikeMode}};
  // The last positive goal wins: goals of 100, 0 and 20 give LikeMode with MyGoalCount 20. With no
  // positive goal the mode is ScoreMode and MyGoalCount keeps the value it had.
  for (const auto& [count, mode] : goals)
    if (count > 0) {
      MyGoalCount = count;
      gameMode = mode;
    }
  score = 0;
  if (bonus) {
    Show(Tf_CashIcon, true);
    ShowComponent(Ps_ClearIcon, false);
    ShowComponent(PgBar_Clear, false);
    ShowComponent(Text_Clear, false);
    Show(Go_DefaultBack, false);
    if (comboSystem) {
      engine::Transform* comboTransform = comboSystem->transform();
      // Only x is replaced; y and z stay as the scene placed them.
      const engine::Vec3 at = comboTransform->localPosition();
      comboTransform->SetLocalPosition({-161, at.y, at.z});
    }
    if (Tf_Pivot) Tf_Pivot->SetLocalPosition({119.5f, 0, 0});
    SetText(Text_BonusMode_Clear, "x0");
  } else {
    Show(Tf_CashIcon, false);
    ShowComponent(Text_BonusMode_Clear, false);
    Show(Go_BonusModeBack, false);
    const int frame = gameMode == TycoonGameMode::ScoreMode ? 0 : gameMode == TycoonGameMode::RelayMode ? 1 : 2;
    if (Ps_ClearIcon) Ps_ClearIcon->SetFrame(frame);
    if (PgBar_Clear) PgBar_Clear->SetValue(0);
    SetText(Text_Clear, "0/" + std::to_string(MyGoalCount));
  }
  // Clock does not receive the customer limit as an argument; it shows this field, so it has to be
  // set before GameStart.
  CurrentCustomerCount = limitCustomerCount;
}

void TycoonGameScoreManager::GameStart(int limitTime) { StartCoroutine(Clock(limitTime)); }

void TycoonGameScoreManager::ShowLimit(int value) { SetText(Text_ClockOrCustomer, std::to_string(value)); }

// A positive limitTime makes this a countdown. With zero or less it only hooks up the customer
// limit and finishes, and the end of the stage then comes from the spawner's callback.
engine::Routine TycoonGameScoreManager::Clock(int limitTime) {
  MyRetryType = limitTime > 0 ? TycoonRetryType::TimeOut : TycoonRetryType::CustomerOut;
  if (MyRetryType == TycoonRetryType::CustomerOut) {
    if (TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance())
      spawner->SetCustomerAllOutCallback([this] { Callback_CustomerAllOut(); });
    ShowLimit(CurrentCustomerCount);
    co_return;
  }
  // Overwrites what was left, so a retry starts from its own full time. A stage limited by
  // customers never gets here and leaves ClockTime as it was.
  ClockTime = limitTime;
  double reference = engine::Time::fixedTime();
  ShowLimit(ClockTime);
  while (true) {
    co_await engine::FixedStep();
    // Tested a step after the last decrement, so the 0 is already on the panel when the stage is
    // decided. The routine ends here, which lets RetryAnswer start a new Clock without two of them
    // counting at once.
    if (ClockTime <= 0) {
      SuccessGameCheck(TycoonRetryType::TimeOut);
      co_return;
    }
    // The reference time stays put during a pause. Because it then jumps to the current time, the
    // first step after a long pause takes off one second at most, not the whole pause.
    if (IsPause) continue;
    const double now = engine::Time::fixedTime();
    // With steps of 0.02 s, the 50th step gives 1.00 and does not count; the 51st gives 1.02 and
    // does. The slack keeps a rounding error in the 50th sum from counting as a full second.
    if (now - reference > 1.0 + kTimeSlack) {
      reference = now;
      --ClockTime;
      ShowLimit(ClockTime);
      OnLimitEffect(ClockTime <= TycoonCV::TimeLimitEffectStartTime);
    }
  }
}

void TycoonGameScoreManager::OnLimitEffect(bool _on) {
  // Writes the bool only when it changes, so callers may repeat the same state on every tick.
  if (ClockOrCustomerAnim && ClockOrCustomerAnim->GetBool("on") != _on) ClockOrCustomerAnim->SetBool("on", _on);
}

void TycoonGameScoreManager::OutCustomer() {
  // In a timed stage the text shows seconds, so a leaving customer must not overwrite it.
  if (MyRetryType == TycoonRetryType::TimeOut) return;
  --CurrentCustomerCount;
  ShowLimit(CurrentCustomerCount);
  OnLimitEffect(CurrentCustomerCount <= TycoonCV::CustomerLimitEffectStartCount);
}

void TycoonGameScoreManager::AddCustomerCount(int count) {
  CurrentCustomerCount += count;
  ShowLimit(CurrentCustomerCount);
  // The spawner gets the same increment, so both sides grow by the same number of customers.
  if (TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance()) spawner->AddCustomerCount(count);
}

int TycoonGameScoreManager::RoundedScore() const { return Utilities::RoundToInt(score); }

// In bonus mode there is no goal to measure against, so the text shows the bare score and the bar
// is left alone.
void TycoonGameScoreManager::AddScore(float _score) {
  score += _score;
  if (StaticSetting::IsEnterBonusMode) {
    SetText(Text_BonusMode_Clear, engine::Format("x{0}", score));
    return;
  }
  // The test for a positive goal avoids a division by zero. A score of 35 against a goal of 100
  // sets the bar to 0.35; a score beyond the goal passes a value above 1.
  if (PgBar_Clear && MyGoalCount > 0) PgBar_Clear->SetValue(score / static_cast<float>(MyGoalCount));
  SetText(Text_Clear, std::to_string(RoundedScore()) + "/" + std::to_string(MyGoalCount));
}

void TycoonGameScoreManager::ReceiveSuccess(engine::Vec3 effectStartPos, bool receiver_clear, bool receive_success,
                                            float curWaitValue, int targetGoldValue, engine::Vec3 comboEffectPos) {
  // Listeners also hear refused answers, which return on the next line without touching gold,
  // score or combo.
  Answered.Invoke({effectStartPos, receiver_clear, receive_success, curWaitValue, targetGoldValue, comboEffectPos});
  if (!receive_success) return;
  const bool bonus = StaticSetting::IsEnterBonusMode;
  // Read before comboSystem->Add at the end, so the reward depends on the combo reached before
  // this delivery. A combo of 0 or 1 pays nothing extra, and 4 or more also raises
  // five_combo_count.
  const int before = comboSystem ? comboSystem->combo : 0;
  const int comboGold = before >= 2 ? TycoonCV::ComboToGold(before) : 0;
  if (before >= 4) ++five_combo_count;
  // The total and its two parts move together: 30 for the item and 5 for the combo add 35 to gold,
  // 30 to gold_base and 5 to gold_combo.
  gold += targetGoldValue + comboGold;
  gold_base += targetGoldValue;
  gold_combo += comboGold;

  float step = 0;
  // For that same delivery ScoreMode advances by 35 and RelayMode by 1. LikeMode advances by 1
  // only if the customer is finished and the wait value is not below the threshold.
  switch (gameMode) {
    case TycoonGameMode::RelayMode: step = 1; break;
    case TycoonGameMode::ScoreMode: step = static_cast<float>(targetGoldValue + comboGold); break;
    case TycoonGameMode::LikeMode: step = receiver_clear && curWaitValue >= TycoonCV::likeModeFailPercent ? 1 : 0; break;
  }
  // A LikeMode delivery that does not count skips the score and the flying effect, yet its gold is
  // booked above and the combo still grows below.
  if (step != 0) {
    AddScore(step);
    // The start position doubles as the target when the icon is missing, so the effect still gets
    // a valid point.
    engine::Vec3 goal = effectStartPos;
    if (bonus && Tf_CashIcon)
      goal = Tf_CashIcon->position();
    else if (!bonus && Ps_ClearIcon)
      goal = Ps_ClearIcon->transform()->position();
    if (gameManager) gameManager->PlayGoalEffect(gameMode, effectStartPos, goal, receiver_clear);
    if (bonus && Text_BonusMode_Clear) {
      engine::Transform* punched = Text_BonusMode_Clear->transform();
      // Back to normal size first, since a second delivery within 0.2 s could otherwise start its
      // punch from a half-finished scale.
      punched->SetLocalScale(1);
      engine::Tweens::PunchScale(punched, {0.5f, 0.5f, 0.5f}, 0.2f, 2, 1)
          ->SetEase(engine::Ease::OutBack)
          .OnComplete([punched] { punched->SetLocalScale(1); });
    }
  }
  if (!bonus && comboSystem) comboSystem->Add(comboEffectPos);
}

// Bonus mode counts as reached whatever the score. Otherwise a missed goal leads to an offer if
// either the time or the customer item is usable, whichever limit ran out, and to failure if
// neither is.
void TycoonGameScoreManager::SuccessGameCheck(TycoonRetryType type) {
  const bool bonus = StaticSetting::IsEnterBonusMode;
  const bool reached = score >= static_cast<float>(MyGoalCount) || bonus;
  if (!gameManager) return;
  if (reached) {
    gameManager->GameEnd(true, false, gameMode, RoundedScore(), gold_base, gold_combo);
  } else if (!bonus && (TycoonCV::IsValidUseItem(TycoonItemType::AddTime) ||
                        TycoonCV::IsValidUseItem(TycoonItemType::AddCustomer))) {
    gameManager->Pause();
    // Captured by value for the answer, where it helps size the new customer count. A goal of 100
    // with a score of 35 leaves 65.
    const int remaining = MyGoalCount - RoundedScore();
    PopupAdministrator::CreateTycoonGameRetry(gameManager->HardLevel(), type, gameMode, TycoonGameFailType::Normal,
                                              remaining,
                                              [this, type, remaining](bool answer) { RetryAnswer(type, remaining, answer); });
  } else {
    gameManager->GameEnd(false, false, gameMode, RoundedScore(), gold_base, gold_combo);
  }
}

void TycoonGameScoreManager::RetryAnswer(TycoonRetryType type, int remaining, bool answer) {
  // Undoes the Pause made before the offer, on a refusal as well as on an acceptance. gameManager
  // is not tested because SuccessGameCheck returns early without one.
  gameManager->Resume();
  if (!answer) {
    gameManager->GameEnd(false, false, gameMode, RoundedScore(), gold_base, gold_combo);
    return;
  }
  OnLimitEffect(false);
  if (type == TycoonRetryType::TimeOut) {
    StartCoroutine(Clock(TycoonCV::RetryTime));
  } else if (type == TycoonRetryType::CustomerOut) {
    TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
    if (spawner) spawner->SetCustomerAllOutCallback([this] { Callback_CustomerAllOut(); });
    // The count is replaced, not added to, and the spawner is then restarted with the same number
    // that the panel shows.
    CurrentCustomerCount = TycoonCV::RetryCustomerCount(gameMode, gameManager->GameType(), gameManager->StageIndex,
                                                        gameManager->StageSubIndex, remaining);
    ShowLimit(CurrentCustomerCount);
    if (spawner) spawner->RetryForCustomerCount(CurrentCustomerCount);
  }
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
}

void TycoonGameScoreManager::PenaltyRetry(TycoonGameFailType failType, std::function<void(bool)> retryCallback) {
  if (!gameManager) return;
  // A customer-limited stage never sets ClockTime, so one counter at zero is normal there. With
  // both at zero no offer is made, the game resumes and retryCallback is not called.
  if (CurrentCustomerCount <= 0 && ClockTime <= 0) {
    gameManager->Resume();
    return;
  }
  PopupAdministrator::CreateTycoonGameRetry(gameManager->HardLevel(), TycoonRetryType::Penalty, gameMode, failType, 0,
                                            std::move(retryCallback));
}

void TycoonGameScoreManager::Pause(bool state) {
  // Clock reads this flag at each fixed step; the routine keeps running and merely stops counting.
  IsPause = state;
  if (!StaticSetting::IsEnterBonusMode && comboSystem) comboSystem->Pause(state);
}

void TycoonGameScoreManager::GameEnd() {
  OnLimitEffect(false);
  // Stops a Clock that is still counting, so it cannot run out and decide the stage a second time.
  StopAllCoroutines();
}
