/*
 * Measures the time left afresh from the server clock on each tick, so late ticks add no drift.
 * `Init` starts the routine, `Show` both draws and tells it when to end, and `running_` lets a
 * resume redraw only during a countdown.
 */
#include "shell/TextMeshProEndTimer.h"

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"
#include "shell/Utilities.h"

void TextMeshProEndTimer::Init(engine::DateTime end, std::function<void()> end_callback) {
  if (!TMPRO) TMPRO = GetComponent<engine::TextMesh>();
  // Comes before `running_` is set, as it clears that flag; the old countdown's callback is
  // dropped.
  StopTimer();
  end_ = end;
  running_ = true;
  StartCoroutine(CountDown(std::move(end_callback)));
}

void TextMeshProEndTimer::StopTimer() {
  StopAllCoroutines();
  running_ = false;
}

void TextMeshProEndTimer::SetMessage(const std::string& txt) {
  if (!TMPRO) TMPRO = GetComponent<engine::TextMesh>();
  if (TMPRO) TMPRO->SetText(txt);
}

engine::Routine TextMeshProEndTimer::CountDown(std::function<void()> end_callback) {
  while (Show()) co_await engine::Seconds(1);
  // Cleared before the callback, which may call `Init` again.
  running_ = false;
  if (end_callback) end_callback();
}

bool TextMeshProEndTimer::Show() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  // Exactly at the end the difference is 0 and still counts as running.
  if ((end_ - now).Ticks() < 0) return false;
  if (TMPRO) TMPRO->SetText(engine::Format(Localization::Get("UI_DateAfterEnd"), Utilities::ConvertToEndTime(now, end_)));
  return true;
}

void TextMeshProEndTimer::OnApplicationPause(bool paused) {
  if (!paused && running_) Show();
}
