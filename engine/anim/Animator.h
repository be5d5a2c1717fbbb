#pragma once
// The engine's animator stand-in: a controller's clips played one at a time, moved by triggers and
// bools, at a speed. Clip events call a handler by name on the animator's object. It can drive a
// skeleton: each clip it enters is set on the skeleton's track 0.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/OnceLog.h"
#include "engine/Ref.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class SkeletonAnimation;

class Animator : public Component {
 public:
  struct ClipInfo {
    std::string name;
    float length;
  };

  Animator();
  ~Animator() override;

  // Reads resources/Meta/Animators/<controller>.json (once per engine) and enters its default clip.
  void Initialize(std::string_view controller);
  void Initialize(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController& controller() const { return *controller_; }

  // Plays the trigger's clip. A trigger the controller has no clip for is logged once and ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Every trigger set, in order (for tests and diagnostics).
  const std::vector<std::string>& triggerHistory() const { return triggers_; }
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Enters a clip by name (false, logged once, for an unknown name).
  bool Play(std::string_view clip, float normalizedTime = 0);
  // Empty when no clip plays.
  const std::string& currentClip() const;
  float clipTime() const { return time_; }
  float normalizedTime() const;
  // The controller's clips with their lengths.
  std::vector<ClipInfo> clips() const;

  void SetSkeleton(SkeletonAnimation* skeleton);

  void Step(float dt);
  void Awake() override;

 private:
  void Enter(int clip, float time);
  void FireEvents(float from, float to);

  std::shared_ptr<const AnimatorController> controller_;
  std::unordered_map<std::string, bool> bools_;
  std::vector<std::string> triggers_;
  Ref<SkeletonAnimation> skeleton_;
  OnceLog unknown_;
  int clip_ = -1;
  int entered_ = 0;  // counts clip changes, so an event handler that changes clip stops the old one
  float time_ = 0;
  float speed_ = 1;
  bool registered_ = false;
};

}  // namespace engine
