/*
 * Fades a short message in, holds it and fades it out again. Init must come first, and IsAnimating
 * keeps Show from restarting a message until FadeOut has finished.
 */
#include "story/QuillbitTutorialWarningMsg.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/text/TextMesh.h"

void QuillbitTutorialWarningMsg::SetTextAlpha(float alpha) {
  // The clamp matters because a late frame can carry the fade formulas past 0 or 1.
  if (MyText) MyText->SetColor({1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)});
}

void QuillbitTutorialWarningMsg::Init() {
  if (IsInit) return;
  IsInit = true;
  if (MyText) MyText->gameObject()->SetActive(false);
  if (Go_ActionBtn) Go_ActionBtn->SetActive(true);
}

void QuillbitTutorialWarningMsg::Show(const std::string& txt) {
  // A message asked for during another is dropped, not queued.
  if (!IsInit || IsAnimating) return;
  IsAnimating = true;
  if (MyText) {
    MyText->SetText(txt);
    MyText->gameObject()->SetActive(true);
  }
  StartCoroutine(ShowRoutine());
}

void QuillbitTutorialWarningMsg::DoTerminate() {
  if (!IsInit) return;
  if (Go_ActionBtn) Go_ActionBtn->SetActive(false);
  // Has to come before the new FadeOut, which it would otherwise stop too.
  StopAllCoroutines();
  if (IsAnimating) StartCoroutine(FadeOut());
}

engine::Routine QuillbitTutorialWarningMsg::ShowRoutine() {
  const double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < FadeSeconds; co_await engine::NextFrame())
    SetTextAlpha(static_cast<float>(2 * elapsed));
  SetTextAlpha(1);
  co_await engine::Seconds(HoldSeconds);
  co_await FadeOut();
}

engine::Routine QuillbitTutorialWarningMsg::FadeOut() {
  const double start = engine::Time::time();
  // After 0.25 seconds alpha is 1 - 2 * 0.25 = 0.5.
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < FadeSeconds; co_await engine::NextFrame())
    SetTextAlpha(static_cast<float>(1 - 2 * elapsed));
  SetTextAlpha(0);
  if (MyText) MyText->gameObject()->SetActive(false);
  IsAnimating = false;
}
