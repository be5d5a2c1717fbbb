/*
 * Counts `left_` down in a one-second routine and takes a pause's length off the same field on
 * resume. The routine alone ends the countdown, so the callback comes from one place.
 */
#include "shell/TextMeshProTimer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "shell/TimeWaitManager.h"
#include "shell/UITMPChanger.h"
#include "shell/Utilities.h"

void TextMeshProTimer::Init(int second, std::function<void()> end_callback) {
  if (!TMPRO) TMPRO = GetComponent<engine::TextMesh>();
  if (!TMPChanger) TMPChanger = GetComponent<UITMPChanger>();
  StopTimer();
  left_ = second;
  StartCoroutine(CountDown(std::move(end_callback)));
}

void TextMeshProTimer::StopTimer() {
  StopAllCoroutines();
  left_ = -1;
}

engine::Routine TextMeshProTimer::CountDown(std::function<void()> end_callback) {
  // Digits read best in the English font; day words need the language's own. Chosen once.
  if (TMPChanger) {
    // 86400 seconds are one day: 86399 takes the English font, 86400 the language's own.
    if (left_ < 86400)
      TMPChanger->FontChange(Language::English);
    else
      TMPChanger->FontChange();
  }
  // Zero is shown for a second too, so `Init(2)` takes three waits; a negative start goes straight
  // to the end.
  while (left_ >= 0) {
    Show();
    co_await engine::Seconds(1);
    --left_;
  }
  left_ = -1;
  if (TMPRO) TMPRO->SetText("00:00");
  if (end_callback) end_callback();
}

void TextMeshProTimer::Show() {
  if (TMPRO) TMPRO->SetText(Utilities::ConvertToTime(left_, showDay, showSecondInHour));
}

void TextMeshProTimer::OnApplicationPause(bool paused) {
  if (paused || left_ < 0) return;
  const TimeWaitManager* keeper = TimeWaitManager::Instance();
  // With 30 left and 45 away this stops at 0, not below, and the routine finishes at its next
  // tick.
  left_ = std::max(0, left_ - (keeper ? keeper->SecondsAway() : 0));
  Show();
}
