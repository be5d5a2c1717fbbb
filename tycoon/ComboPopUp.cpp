/*
 * Runs the life of a pop-up: Begin marks it busy, Open scales and punches it, and Fade waits, runs
 * the callback, drives SetAlpha down to 0 and switches the object off. IsFadeOut is set as Fade is
 * started, so FixedUpdate lifts the object during the hold as well as the fade.
 */
#include "tycoon/ComboPopUp.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kOpenTime = 0.2f;
constexpr float kPunchTime = 0.5f;
constexpr float kHoldTime = 0.3f;
constexpr float kFadeTime = 0.2f;
constexpr float kSlowDown = 0.9f;
}  // namespace

void ComboPopUp::Begin() {
  IsPlay = true;
  if (scaler) scaler->gameObject()->SetActive(true);
  if (backEffect) backEffect->Play();
}

void ComboPopUp::Open(std::function<void()> afterWait) {
  auto finish = [this, afterWait = std::move(afterWait)] {
    IsFadeOut = true;
    StartCoroutine(Fade(kFadeTime, afterWait));
  };
  // With no scaler there is nothing to tween, so the fade starts at once.
  if (!scaler) {
    finish();
    return;
  }
  scaler->SetLocalScale(0);
  auto sequence = engine::Tweens::MakeSequence();
  sequence->Append(engine::Tweens::Scale(scaler, 1.0f, kOpenTime));
  engine::TweenPtr punch = engine::Tweens::PunchScale(scaler, {0.1f, 0.1f, 0.1f}, kPunchTime, 8, 1);
  punch->SetEase(engine::Ease::InElastic);
  // The punch begins when the scale has reached 1, and the sequence ends at 0.2 + 0.5 = 0.7
  // seconds.
  sequence->Insert(kOpenTime, punch);
  sequence->OnComplete(std::move(finish));
}

engine::Routine ComboPopUp::Fade(float time, std::function<void()> afterWait) {
  co_await engine::Seconds(kHoldTime);
  if (afterWait) afterWait();
  const double begin = engine::Time::time();
  // Alpha follows the clock, not the frame count: 0.05 s into a 0.2 s fade gives 0.75.
  for (double elapsed = 0; (elapsed = engine::Time::time() - begin) < time; co_await engine::NextFrame())
    SetAlpha(1 - static_cast<float>(elapsed / time));
  SetAlpha(0);
  IsPlay = false;
  IsFadeOut = false;
  if (scaler) scaler->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void ComboPopUp::FixedUpdate() {
  if (!IsFadeOut) return;
  engine::Vec3 position = transform()->position();
  position.y += moveSpeed * engine::Time::deltaTime();
  transform()->SetPosition(position);
  // Each fixed step keeps 90% of the speed: 300, 270, 243.
  moveSpeed *= kSlowDown;
}
