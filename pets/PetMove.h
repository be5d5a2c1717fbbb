#pragma once
// The walking part of one pet: asks the path queue for way points to a position, walks the pet's
// object along them frame by frame, turns its model to face where it goes and tells the caller how
// the walk ended: true once on arrival; false when the path failed or the walk was stopped before
// its path came; nothing once the walk had begun following its way points.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class PetAnimation;

class PetMove : public engine::Component {
 public:
  using FinishCallbackType = std::function<void(bool)>;

  // Remembers the model and gives it a random facing.
  void Initialize(PetAnimation* petAnim);
  void WalkToPosition(engine::Vec3 position, float speed, FinishCallbackType walkFinishCallback, bool IsForcedMove);
  void OnPathFound(const std::vector<engine::Vec3>& waypoints, bool pathSuccessful);
  void ForcedStop();
  void CharacterDirection(engine::Vec3 normalized);

  FinishCallbackType FinishCallback;
  float _speed = 0;
  std::vector<engine::Vec3> _path;
  int _currentNodeIndex = 0;
  PetAnimation* anim = nullptr;
  bool DoMoveProcess = false;

 private:
  engine::Routine FollowPath();
  void FaceTowards(engine::Vec3 waypoint);
};
