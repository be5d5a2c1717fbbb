#include "shell/TextMeshProTimer.h"

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "shell/UITMPChanger.h"
#include "shell/Utilities.h"

void TextMeshProTimer::Init(int second, std::function<void()> end_callback) {
  if (!TMPRO) TMPRO = GetComponent<engine::TextMesh>();
  if (!TMPChanger) TMPChanger = GetComponent<UITMPChanger>();
  StopTimer();
  StartCoroutine(CountDown(second, std::move(end_callback)));
}

void TextMeshProTimer::StopTimer() { StopAllCoroutines(); }

engine::Routine TextMeshProTimer::CountDown(int second, std::function<void()> end_callback) {
  int value = second;
  // Digits read best in the English font; day words need the language's own. Chosen once.
  if (TMPChanger) {
    if (value < 86400)
      TMPChanger->FontChange(Language::English);
    else
      TMPChanger->FontChange();
  }
  while (value >= 0) {
    if (TMPRO) TMPRO->SetText(Utilities::ConvertToTime(value, showDay, showSecondInHour));
    co_await engine::Seconds(1);
    --value;
  }
  if (TMPRO) TMPRO->SetText("00:00");
  if (end_callback) end_callback();
}
