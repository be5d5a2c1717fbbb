#pragma once
// The pet that walks the live-ops board: it stands on the spot of the levels cleared today, faces
// along the path (which turns at spots 3 and 4), jumps to the next spot and barks.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
class Transform;
struct SkeletonEvent;
}  // namespace engine
class LiveOpsUserData;

class LiveOpsCharacterManager : public engine::Component {
 public:
  static constexpr const char* SkeletonModel = "LiveOpsCharacter";
  static constexpr float JumpTimeScale = 1.2f;

  engine::SkeletonAnimation* petAnimation = nullptr;
  std::vector<engine::Transform*> Tf_LevelPositions;

  void Start() override;
  void OnDestroy() override;

  void SetPosition(int level);
  void SetFlip(int level);
  // The jump that leaves a spot; empty past the spots that have one.
  static std::string jumpAnimName(int cur_index);
  void SetSpeed(float speed);
  void SetAnimation(int trackIndex, const std::string& anim_name, bool loop);
  // End time of the animation on track 0 (0 without one).
  float AnimationEnd() const;
  void ResetPos();
  // Jumps to the spot of the progress's cleared levels, then runs `then`; at once when there is no
  // such spot.
  void Jump(const LiveOpsUserData& userData, std::function<void()> then);
  void FadeSkeleton(bool In, float duration, std::function<void()> then = {});

 private:
  int SavedPoint() const;
  void OnEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
  void OnComplete(engine::TrackEntry& entry);
  engine::Routine Fade(bool In, float duration, std::function<void()> then);
  bool listening_ = false;
  int eventToken_ = 0;
  int completeToken_ = 0;
};
