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
  StartCoroutine(Countdown(totalSeconds, showSecondInHourLevel));
}

engine::Routine SpecialBuyBtn::Countdown(int totalSeconds, bool showSecondInHourLevel) {
  second = totalSeconds;
  while (true) {
    if (second <= 0) {
      gameObject()->SetActive(false);
      co_return;
    }
    if (Text_Timer) Text_Timer->SetText(Utilities::ConvertToTime(second, showDayLevel, showSecondInHourLevel));
    --second;
    co_await engine::Seconds(1);
  }
}

void SpecialBuyBtn::OnDisable() {
  IsInit = false;
  StopAllCoroutines();
}

void SpecialBuyBtn::OnApplicationPause(bool paused) {
  if (!paused && second > 0) second -= OfferClock::SecondsAway();
}
