#pragma once
// One reward icon with its count: a slot of the reward reveal and a day of the daily reward board.
// It slides into its place in a row, snaps there, shows a bonus count, and at the end flies to the
// currency bar and removes itself.
#include "engine/Component.h"
#include "profile/RewardType.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
class TrackEntry;
}  // namespace engine

class EffectListObject : public engine::Component {
 public:
  static constexpr const char* SkeletonModel = "EffectListObject";
  static constexpr float MoveSeconds = 0.25f;

  engine::SkeletonAnimation* Sk_Target = nullptr;
  engine::Transform* Tf_End = nullptr;
  RewardType MyType = RewardType::Currency_Cash;
  engine::TextMesh* Text_Count = nullptr;
  engine::TextMesh* Text_BonusCount = nullptr;
  bool IsAnimation = false;
  float EndXPos = 0;

  void Awake() override;
  // The count is hidden for amount <= 0 and for the infinite-energy buff (its amount is seconds).
  void Initialize(RewardType type, int amount, bool isInfinityEnergy, float endXPos);
  void SetSkin(RewardType type, int amount);
  void SetAlpha(float a);
  void OpenBonusCount();
  // Slides to EndXPos.
  void Move();
  // Stands at EndXPos at once, looping "idle"; the slide's completion never runs.
  void Cancel();
  // Leaves its row keeping its world place and flies to the bar; gone when "move" completes.
  void LastFlying(bool isSound);

  void OnDestroy() override;

  // A slot for one reward type: the slot skeleton with its end marker, the count and, when asked,
  // the bonus count.
  static engine::GameObject* Build(RewardType type, bool withBonusCount);

 private:
  int completeListener_ = 0;
};
