#include "shell/TextMeshProEndTimer.h"

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"
#include "shell/Utilities.h"

void TextMeshProEndTimer::Init(engine::DateTime end, std::function<void()> end_callback) {
  if (!TMPRO) TMPRO = GetComponent<engine::TextMesh>();
  StopTimer();
  StartCoroutine(CountDown(end, std::move(end_callback)));
}

void TextMeshProEndTimer::StopTimer() { StopAllCoroutines(); }

void TextMeshProEndTimer::SetMessage(const std::string& txt) {
  if (!TMPRO) TMPRO = GetComponent<engine::TextMesh>();
  if (TMPRO) TMPRO->SetText(txt);
}

engine::Routine TextMeshProEndTimer::CountDown(engine::DateTime end, std::function<void()> end_callback) {
  const std::string format = Localization::Get("UI_DateAfterEnd");
  while (true) {
    const engine::DateTime now = BackendManager::DateTimeNow();
    if ((end - now).Ticks() < 0) {
      if (end_callback) end_callback();
      co_return;
    }
    if (TMPRO) TMPRO->SetText(engine::Format(format, Utilities::ConvertToEndTime(now, end)));
    co_await engine::Seconds(1);
  }
}
