#include "shop/SpecialBuyBtn.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/text/TextMesh.h"
#include "shell/Utilities.h"

void SpecialBuyBtn::Initialize(engine::TimeSpan span, bool showSecondInHourLevel) {
  showSecondInHourLevel_ = showSecondInHourLevel;
  remainSeconds = span.TotalSeconds();
  gameObject()->SetActive(remainSeconds > 0);
  ShowTime();
}

void SpecialBuyBtn::Update() {
  remainSeconds -= engine::Time::deltaTime();
  if (remainSeconds <= 0) {
    remainSeconds = 0;
    gameObject()->SetActive(false);
  }
  ShowTime();
}

void SpecialBuyBtn::ShowTime() {
  if (!Text_Timer) return;
  const int whole = static_cast<int>(remainSeconds);
  Text_Timer->SetText(Utilities::ConvertToTime(whole, false, showSecondInHourLevel_));
}
