#pragma once
// A skeleton icon that flies from its own place to an end marker: goal icons, treats and the booster
// icons of a stage's opening. It is busy from Play until its flight's animation completes.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class Transform;
class TrackEntry;
}  // namespace engine

class AbsorbingEffect : public engine::Component {
 public:
  engine::SkeletonAnimation* Sk_Target = nullptr;
  // Where the flight animation carries the icon.
  engine::Transform* Tf_End = nullptr;
  // The child that is scaled during a flight.
  engine::Transform* scaler = nullptr;
  // Run when a flight ends.
  std::function<void()> OnComplete;
  bool IsAnimation = false;
  // Hide the icon when its flight ends.
  bool IsEndOff = false;

  // Once: takes the skeleton on its own object and listens to its completions and events.
  void Initialize();
  // Ignored while busy.
  void Play(bool fast, const std::string& skinName, engine::Vec3 start, engine::Vec3 end, float startScale,
            float endScale, bool endOff);
  // Only while not busy.
  void SetAnimation(int trackIndex, const std::string& animationName, bool loop);
  // The end time of the animation on track 0, in seconds; 0 without one.
  float AnimationEnd() const;

  void OnDestroy() override;

 private:
  engine::Routine ScaleRoutine(float start, float end, float time);
  void Completed(engine::TrackEntry& entry);

  int completeListener_ = 0;
  int eventListener_ = 0;
};
