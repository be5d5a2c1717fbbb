/*
 * Counts an offer's seconds down in a coroutine and hides the button at zero. The coroutine and
 * the return from a pause both work on the field second, so time taken off after a pause shortens
 * the running count.
 */
#include "shop/SpecialBuyBtn.h"

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "shell/Utilities.h"
#include "shop/OfferClock.h"

void SpecialBuyBtn::Initialize(engine::TimeSpan span, bool showSecondInHourLevel) {
  Initialize(static_cast<int>(span.TotalSeconds()), showSecondInHourLevel);
}

void SpecialBuyBtn::Initialize(int totalSeconds, bool showSecondInHourLevel) {
  if (IsInit) return;
  IsInit = true;
  showSecondInHour_ = showSecondInHourLevel;
  StartCoroutine(Countdown(totalSeconds));
}

engine::Routine SpecialBuyBtn::Countdown(int totalSeconds) {
  second = totalSeconds;
  while (second > 0) {
    ShowTimer();
    co_await engine::Seconds(1);
    --second;
  }
  ShowTimer();
}

void SpecialBuyBtn::ShowTimer() {
  if (second <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  if (Text_Timer) Text_Timer->SetText(Utilities::ConvertToTime(second, showDayLevel, showSecondInHour_));
}

void SpecialBuyBtn::OnDisable() {
  // Cleared together with stopping the count, so the next Initialize can start a fresh one.
  IsInit = false;
  StopAllCoroutines();
}

// The time away is taken off and shown at once, not at the next tick.
void SpecialBuyBtn::OnApplicationPause(bool paused) {
  // Acts on the return, and just for a running count.
  if (paused || !IsInit || second <= 0) return;
  second = OfferClock::CaughtUp(second);
  ShowTimer();
}
