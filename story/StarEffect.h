#pragma once
// One flying star of the quest start: its clip "move_normal" carries it to the end marker while the
// marker shrinks, and the clip's event is the arrival.
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
struct SkeletonEvent;
class TrackEntry;
}  // namespace engine

class StarEffect : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/StarEffect";
  static constexpr const char* SkeletonModel = "StarEffect";
  static constexpr const char* MoveAnimation = "move_normal";

  engine::Transform* tf_endPoint = nullptr;
  bool IsMove = false;
  std::function<void()> ArriveCallback;
  engine::SkeletonAnimation* sk = nullptr;

  void Initialize();
  // Ignored while the star is in flight.
  void Move(engine::Vec3 start, engine::Vec3 end, float startScale, float endScale,
            std::function<void()> arrive_callback);
  void OnDestroy() override;

  static engine::GameObject* Build();

 private:
  void Arrive();
  engine::Routine ScaleEndPoint(float length, float startScale, float endScale);
  engine::Event<engine::TrackEntry&, const engine::SkeletonEvent&>::Id eventListener_ = 0;
};
