#pragma once
// The chopping board of the chicken line: a touch chops a whole batch of garnish-1 pieces, which fly
// to their resting places; each chicken plate takes one.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/OneShot_Audio.h"

class CircleProgressBar;
namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class GardenPartyGame_ChickenGarnish1 : public engine::Component {
 public:
  // Seconds a piece takes to fly home from the start point.
  static constexpr float PieceFlightTime = 0.5f;

  engine::GameObject* Go_Parent = nullptr;
  std::vector<engine::GameObject*> Go_Garnishes;
  engine::Transform* Tf_CreateStartGarnishPos = nullptr;
  engine::SkeletonAnimation* Sk_Animation = nullptr;
  CircleProgressBar* ProgressBar = nullptr;
  std::vector<engine::Vec3> GarnishEndPoses;
  bool Exposure = false;
  bool IsInit = false;

  // The first piece shown, in batch order; none before the board has started.
  engine::GameObject* IsExistAndReturnObj() const;
  bool IsAllExposure() const;
  bool IsChopping() const { return chopping_; }

  void Start() override;
  void SetActive(bool state);
  // A chop, unless the batch is full or a chop runs.
  void GoExposure();
  void UseGarnish();

 private:
  engine::Routine Chop();

  engine::Ref<OneShot_Audio> _audio;
  bool chopping_ = false;
};
