/*
 * Cycles the loading tips. Initialize shows the first text and starts TipCycle, which fades the
 * line in and out and calls SetTipText for each following one.
 */
#include "shell/LoadingTipText.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kShowSeconds = 5.0f;
}  // namespace

// Has to run before Initialize, or it would hide the tip just shown.
void LoadingTipText::Start() {
  if (Text_Tip) Text_Tip->gameObject()->SetActive(false);
}

void LoadingTipText::SetTipText() {
  if (!Text_Tip) return;
  Text_Tip->gameObject()->SetActive(true);
  const int index = engine::Prefs::GetInt("MainTipIndex", 0);
  Text_Tip->SetText(Localization::Get("MainTip_" + std::to_string(index)));
  // The stored index is the next tip to show: after 11 comes 12, after 12 comes 0.
  engine::Prefs::SetInt("MainTipIndex", index + 1 >= TipCount ? 0 : index + 1);
}

void LoadingTipText::Initialize() {
  SetTipText();
  StartCoroutine(TipCycle());
}

engine::Routine LoadingTipText::TipCycle() {
  if (!Text_Tip) co_return;
  // The tip is drawn in black; only its alpha moves.
  Text_Tip->SetColor({0, 0, 0, 0});
  // One turn takes about 5.6 seconds: 0.3 in, 5 shown, 0.3 out.
  while (gameObject()->activeInHierarchy()) {
    double start = engine::Time::time();
    for (double elapsed = 0; (elapsed = engine::Time::time() - start) < kFadeSeconds; co_await engine::NextFrame())
      Text_Tip->SetAlpha(static_cast<float>(elapsed / kFadeSeconds));
    Text_Tip->SetAlpha(1);
    co_await engine::Seconds(kShowSeconds);
    start = engine::Time::time();
    for (double elapsed = 0; (elapsed = engine::Time::time() - start) < kFadeSeconds; co_await engine::NextFrame())
      Text_Tip->SetAlpha(static_cast<float>(1 - elapsed / kFadeSeconds));
    Text_Tip->SetAlpha(0);
    // The text changes while alpha is 0, so the switch is not seen.
    SetTipText();
  }
}
