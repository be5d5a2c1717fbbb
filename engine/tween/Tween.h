#pragma once
// One running tween: a value driven from its start to its end over a duration, with an ease, a start
// delay and callbacks. Made by engine::Tweens; held as a TweenPtr, which stays safe to call after the
// tween has finished or been killed (calls on it then do nothing).
//
//   engine::Tweens::LocalMoveX(tf, 230, 0.5f)->SetEase(engine::Ease::OutBack).OnComplete([] { ... });
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

namespace detail {
// Tweens are found by their target's address: the whole object's address, so a sprite and its
// ColorTarget base name the same target.
template <typename T>
const void* TweenKey(const T* target) {
  if constexpr (std::is_polymorphic_v<T>)
    return target ? dynamic_cast<const void*>(target) : nullptr;
  else
    return target;
}
template <typename T>
std::shared_ptr<Life> TweenLife(const T* target) {
  if (!target) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>)
    return target->Life();
  else if constexpr (std::is_polymorphic_v<T>) {
    auto* object = dynamic_cast<const Object*>(target);
    return object ? object->Life() : nullptr;
  } else
    return nullptr;
}
}  // namespace detail

class Tween {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
  }
  // The end value is an amount added to the start value.
  Tween& SetRelative(bool relative = true) {
    relative_ = relative;
    return *this;
  }
  // Values are rounded to whole units.
  Tween& SetSnapping(bool snapping = true) {
    snapping_ = snapping;
    return *this;
  }
  // Steps on unscaled time: runs on while the game's time scale is 0.
  Tween& SetUnscaled(bool unscaled = true) {
    unscaled_ = unscaled;
    return *this;
  }
  Tween& OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
  }
  Tween& OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
  }
  Tween& OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  // Links the tween to a target for Tweens::Kill/Pause/Play; when the target is an engine object, the
  // tween stops silently once that object is destroyed.
  template <typename T>
  Tween& SetTarget(const T* target) {
    target_ = detail::TweenKey(target);
    life_ = detail::TweenLife(target);
    return *this;
  }

  // Stops the tween. With `complete` it first jumps to its end and calls its completion.
  void Kill(bool complete = false);
  // Jumps to the end, calling on-start (if not yet), on-update and on-complete.
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return !killed_ && !complete_; }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsComplete() const { return complete_; }
  bool IsStarted() const { return started_; }
  bool unscaled() const { return unscaled_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  // Time since the tween was made, its delay included.
  float position() const { return position_; }
  Ease ease() const { return ease_; }
  const void* target() const { return target_; }
  // True when the tween, or one inside it (a sequence), is linked to this target key.
  virtual bool HasTarget(const void* key) const { return key && key == target_; }
  // False once the linked object is gone.
  virtual bool TargetAlive() const { return !life_ || life_->alive; }

 protected:
  explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}

  // Records the start values (the tween starts after its delay).
  virtual void Capture() {}
  // Shows the value at eased progress `eased`; `atEnd` asks for the exact end value.
  virtual void Apply(float eased, bool atEnd) = 0;
  // Shows the state `local` seconds after the start (after the delay); local <= duration.
  virtual void Seek(float local);
  // Called once when the tween is killed (a sequence kills its parts).
  virtual void OnKilled() {}

  float Round(float v) const;
  void Link(const void* key, std::shared_ptr<detail::Life> life) {
    target_ = key;
    life_ = std::move(life);
  }
  bool relative() const { return relative_; }
  bool snapping() const { return snapping_; }
  float duration_;

 private:
  friend class TweenManager;
  friend class Sequence;
  // Moves to `position` seconds since the tween was made, firing the callbacks it crosses.
  void SetPosition(float position);

  std::shared_ptr<detail::Life> life_;
  const void* target_ = nullptr;
  Callback onStart_, onUpdate_, onComplete_;
  float delay_ = 0;
  float position_ = 0;
  long long madeInFrame_ = -1;
  Sequence* owner_ = nullptr;
  Ease ease_ = Ease::Default;
  bool relative_ = false;
  bool snapping_ = false;
  bool unscaled_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
};

}  // namespace engine
