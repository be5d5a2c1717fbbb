/*
 * Moves a pet's object along way points that the path queue delivers later. WalkToPosition stores
 * the callback and speed and asks for a path; OnPathFound either starts the FollowPath routine or
 * ends the walk through ForcedStop. Ownership of FinishCallback decides who reports the end:
 * ForcedStop while the path is awaited, the routine once it runs.
 */
#include "pets/PetMove.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "pets/PathRequestManager.h"
#include "pets/PetAnimation.h"
#include "shell/Utilities.h"

void PetMove::Initialize(PetAnimation* petAnim) {
  anim = petAnim;
  if (anim) anim->Flip(Utilities::RandomValue(0, 2) == 1);
}

void PetMove::WalkToPosition(engine::Vec3 position, float speed, FinishCallbackType walkFinishCallback, bool IsForcedMove) {
  _currentNodeIndex = 0;
  _path.clear();
  FinishCallback = std::move(walkFinishCallback);
  DoMoveProcess = true;
  _speed = speed;
  // The answer may come after this component is gone, so the lambda holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<PetMove> self(this);
  PathRequestManager::RequestPath(
      transform()->position(), position,
      [self](const std::vector<engine::Vec3>& waypoints, bool success) {
        if (PetMove* move = self.get()) move->OnPathFound(waypoints, success);
      },
      IsForcedMove);
}

void PetMove::OnPathFound(const std::vector<engine::Vec3>& waypoints, bool pathSuccessful) {
  if (pathSuccessful) {
    _path = waypoints;
    if (!_path.empty()) {
      // Ends an earlier walk first; otherwise two routines would move the same object in each
      // frame.
      StopAllCoroutines();
      StartCoroutine(FollowPath());
      return;
    }
  }
  // A failed request and a successful one without way points both end here, so the caller hears
  // false.
  ForcedStop();
}

void PetMove::ForcedStop() {
  DoMoveProcess = false;
  StopAllCoroutines();
  // Taken out of the member before the call, so that a callback which starts a new walk does not
  // have its own FinishCallback wiped.
  FinishCallbackType callback = std::move(FinishCallback);
  FinishCallback = nullptr;
  if (callback) callback(false);
}

// Near the depth axis the sign of x alone does not decide. With x and z both positive, x must
// reach 0.5 to face right, so (0.3, 0.95) faces left; with both negative, x = -0.3 still faces
// right and -0.6 faces left.
void PetMove::CharacterDirection(engine::Vec3 normalized) {
  if (!anim) return;
  const float x = normalized.x, z = normalized.z;
  bool right;
  if (z < 0 && x >= 0)
    right = true;
  else if (x < 0 && z >= 0)
    right = false;
  else
    right = x >= 0 ? x >= 0.5f : x >= -0.5f;
  anim->Flip(right);
}

void PetMove::FaceTowards(engine::Vec3 waypoint) { CharacterDirection((waypoint - transform()->position()).Normalized()); }

engine::Routine PetMove::FollowPath() {
  // Needs a path with at least one point, which OnPathFound checks before starting the routine.
  engine::Vec3 currentWaypoint = _path[0];
  FaceTowards(currentWaypoint);
  // The walk's callback is this routine's now: a later stop or a new path does not call it.
  FinishCallbackType finished = std::move(FinishCallback);
  FinishCallback = nullptr;
  while (DoMoveProcess) {
    // Arrival means standing exactly on the way point, which relies on MoveTowards stopping at its
    // target rather than passing it.
    if (engine::Vec3::Distance(transform()->position(), currentWaypoint) <= 0.0f) {
      ++_currentNodeIndex;
      if (_path.empty() || _currentNodeIndex >= static_cast<int>(_path.size())) {
        if (finished) finished(true);
        co_return;
      }
      currentWaypoint = _path[static_cast<std::size_t>(_currentNodeIndex)];
      FaceTowards(currentWaypoint);
    }
    transform()->SetPosition(
        engine::Vec3::MoveTowards(transform()->position(), currentWaypoint, _speed * engine::Time::deltaTime()));
    co_await engine::NextFrame();
  }
}
