/*
 * Flies a skeleton icon by playing a one-shot clip between two placed points, optionally scaling a
 * child alongside it. Initialize has to come first, since without the skeleton Play does nothing.
 * Play sets IsAnimation, which blocks further plays until the clip's completion reaches Completed,
 * and that runs the caller's action and may hide the object.
 */
#include "tycoon/AbsorbingEffect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/FrequencyFunction.h"

namespace {
constexpr float kStartLift = 30;
constexpr float kEndLift = 1;
}  // namespace

void AbsorbingEffect::Initialize() {
  // A second call would otherwise add the listeners again, and each icon event would sound twice.
  if (Sk_Target) return;
  Sk_Target = GetComponent<engine::SkeletonAnimation>();
  if (!Sk_Target) {
    engine::Log::Warning(gameObject()->name() + ": the flying icon has no skeleton; it cannot fly");
    return;
  }
  completeListener_ = Sk_Target->state().Complete.Add([this](engine::TrackEntry& entry) { Completed(entry); });
  eventListener_ = Sk_Target->state().UserEvent.Add(
      [](engine::TrackEntry&, const engine::SkeletonEvent&) { FrequencyFunction::OneShotAudio("Sounds/get_icon"); });
}

void AbsorbingEffect::OnDestroy() {
  if (!Sk_Target) return;
  Sk_Target->state().Complete.Remove(completeListener_);
  Sk_Target->state().UserEvent.Remove(eventListener_);
}

void AbsorbingEffect::Play(bool fast, const std::string& skinName, engine::Vec3 start, engine::Vec3 end,
                           float startScale, float endScale, bool endOff) {
  if (IsAnimation || !Sk_Target) return;
  IsAnimation = true;
  if (!skinName.empty()) Sk_Target->SetSkin(skinName);
  IsEndOff = endOff;
  transform()->SetPosition({start.x, start.y, start.z - kStartLift});
  if (Tf_End) Tf_End->SetPosition({end.x, end.y, end.z + kEndLift});
  // Has to precede AnimationEnd below, which reads the length of whatever clip is on track 0.
  Sk_Target->state().SetAnimation(0, fast ? "move_fast" : "move", false);
  if (startScale != endScale) StartCoroutine(ScaleRoutine(startScale, endScale, AnimationEnd()));
}

void AbsorbingEffect::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
  if (!IsAnimation && Sk_Target) Sk_Target->state().SetAnimation(trackIndex, animationName, loop);
}

float AbsorbingEffect::AnimationEnd() const {
  const engine::TrackEntry* entry = Sk_Target ? Sk_Target->state().GetCurrent(0) : nullptr;
  return entry ? entry->animationEnd() : 0;
}

engine::Routine AbsorbingEffect::ScaleRoutine(float start, float end, float time) {
  // Both factors are relative to the object's own scale: with 2, a start of 0.5 and an end of 1
  // scale the child from 1 to 2.
  const float own = transform()->localScale().x;
  const float s0 = own * start;
  const float s1 = own * end;
  const double begin = engine::Time::time();
  // The time is read anew before each test, so a length of 0 skips the loop and never divides by
  // it.
  for (double elapsed = 0; (elapsed = engine::Time::time() - begin) < time; co_await engine::NextFrame()) {
    const float s = s0 - static_cast<float>(elapsed / time) * (s0 - s1);
    if (scaler) scaler->SetLocalScale(engine::Vec3{s, s, 1});
  }
  if (scaler) scaler->SetLocalScale(engine::Vec3{s1, s1, 1});
}

void AbsorbingEffect::Completed(engine::TrackEntry& entry) {
  // A looping clip (the booster icons idling at their tails) completes every loop; only the end of
  // a flight counts.
  if (entry.loop()) return;
  // Cleared before the action runs, so the action can start the next flight.
  IsAnimation = false;
  if (OnComplete) {
    auto complete = OnComplete;  // the action may replace itself
    complete();
  }
  if (IsEndOff) gameObject()->SetActive(false);
}
