/*
 * Shows one word sprite at a time, lifting it and then fading it out in a coroutine. IsProcessing
 * bars a second word until the first has ended or been broken off; Break only sets a flag, which
 * the coroutine checks after each frame's wait.
 */
#include "tycoon/CircleScoreText.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"

namespace {
constexpr float kRiseTime = 0.5f;
constexpr float kFadeTime = 1.0f / 3.0f;
constexpr float kRise = 20;
}  // namespace

void CircleScoreText::Start() {
  for (engine::ui::PackedSprite* sprite : Ps_Texts)
    if (sprite) sprite->gameObject()->SetActive(false);
}

void CircleScoreText::ShowText(int level) {
  if (IsProcessing || level < 0 || level >= static_cast<int>(Ps_Texts.size()) || !Ps_Texts[level]) return;
  for (int i = 0; i < static_cast<int>(Ps_Texts.size()); ++i)
    if (Ps_Texts[i]) Ps_Texts[i]->gameObject()->SetActive(i == level);
  StartCoroutine(Show(Ps_Texts[level]));
}

engine::Routine CircleScoreText::Show(engine::ui::PackedSprite* sprite) {
  IsProcessing = true;
  // Drops a Break that came while nothing was showing, which would otherwise end this word at
  // once.
  breaking_ = false;
  engine::Transform* tf = sprite->transform();
  tf->SetLocalPosition({0, 0, 0});
  sprite->SetAlpha(1);
  // Each phase reads the time after the frame's wait, so a Break lands before the next move.
  auto stopped = [this] {
    // Uses up the flag and frees the component for the next word. The sprite stays active, and the
    // next ShowText hides it or starts it afresh.
    if (!breaking_) return false;
    breaking_ = false;
    IsProcessing = false;
    return true;
  };
  double begin = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - begin) < kRiseTime; co_await engine::NextFrame()) {
    if (stopped()) co_return;
    // Halfway, at 0.25 s, the sprite stands at 10 of its 20 units.
    tf->SetLocalPosition({0, kRise * static_cast<float>(elapsed / kRiseTime), 0});
  }
  if (stopped()) co_return;
  tf->SetLocalPosition({0, kRise, 0});
  begin = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - begin) < kFadeTime; co_await engine::NextFrame()) {
    if (stopped()) co_return;
    const float t = static_cast<float>(elapsed / kFadeTime);
    sprite->SetAlpha(1 - t);
    engine::Vec3 local = tf->localPosition();
    local.y += kRise * t;
    tf->SetLocalPosition(local);
  }
  if (stopped()) co_return;
  sprite->gameObject()->SetActive(false);
  IsProcessing = false;
}
