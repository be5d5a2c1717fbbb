/*
 * Feeds a value to a fill image and raises the animator's "on" flag while that value is low.
 */
#include "shell/CircleProgressBar.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasImage.h"
#include "tycoon/TycoonCV.h"

void CircleProgressBar::Start() {
  if (!MyAnimator) MyAnimator = GetComponent<engine::Animator>();
}

// Without an image the gauge reads as empty.
float CircleProgressBar::Value() const { return progress ? progress->fillAmount() : 0; }

void CircleProgressBar::SetValue(float value) {
  ShowEndEffect(value <= TycoonCV::circleProgressBarEndEffectStartPercent);
  if (progress) progress->SetFillAmount(value);
}

void CircleProgressBar::ShowEndEffect(bool _on) {
  // SetValue comes here on each call, so an unchanged state must not write the flag again.
  if (!IsShowEndEffect || !MyAnimator || MyAnimator->GetBool("on") == _on) return;
  MyAnimator->SetBool("on", _on);
}

void CircleProgressBar::SetSprite(const std::string& target) {
  if (progress) progress->SetSprite(target);
}
