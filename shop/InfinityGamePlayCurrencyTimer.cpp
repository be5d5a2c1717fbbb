/*
 * Shows the time left of the infinite-energy buff from a coroutine that asks the profile for the
 * remaining seconds on every tick instead of counting down itself, so a late tick or a changed
 * buff corrects itself. Starting it first stops the earlier run, which keeps two loops from
 * writing to the same text. When the loop ends, because the time is up or the profile is gone, the
 * display is hidden and the energy timer is told to refresh.
 */
#include "shop/InfinityGamePlayCurrencyTimer.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "profile/UserManager.h"
#include "shop/EnergyTimer.h"

void InfinityGamePlayCurrencyTimer::Initialize() {
  if (!UserManager::user) return;
  StopAllCoroutines();
  StartCoroutine(Countdown());
}

void InfinityGamePlayCurrencyTimer::Refresh() {
  StopAllCoroutines();
  StartCoroutine(Countdown());
}

void InfinityGamePlayCurrencyTimer::OnApplicationPause(bool paused) {
  if (paused || !UserManager::user) return;
  const int remain = UserManager::user->RemainTime_InfinityGamePlayCurrency();
  // At zero the running countdown ends the buff at its next tick.
  if (remain > 0) OnInfinityGamePlayCurrencyTimerUpdate(remain);
}

void InfinityGamePlayCurrencyTimer::OnInfinityGamePlayCurrencyTimerUpdate(int remainSeconds) {
  const bool running = remainSeconds > 0;
  if (Go_InfinityIcon) Go_InfinityIcon->SetActive(running);
  if (!Text_InfinityTimer) return;
  Text_InfinityTimer->gameObject()->SetActive(running);
  if (!running) return;
  char text[32];
  // Minutes are not split into hours: 5400 seconds reads 90:00, and 65 seconds reads 01:05.
  std::snprintf(text, sizeof text, "%02d:%02d", remainSeconds / 60, remainSeconds % 60);
  Text_InfinityTimer->SetText(text);
}

engine::Routine InfinityGamePlayCurrencyTimer::Countdown() {
  while (UserManager::user) {
    const int remain = UserManager::user->RemainTime_InfinityGamePlayCurrency();
    if (remain <= 0) break;
    OnInfinityGamePlayCurrencyTimerUpdate(remain);
    co_await engine::Seconds(1.0f);
  }
  OnInfinityGamePlayCurrencyTimerUpdate(0);
  if (EnergyTimer* timer = EnergyTimer::Instance()) timer->ForcedRefresh();
}
