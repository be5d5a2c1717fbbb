#pragma once
// The patience bar over a customer: the waiting value (1 full, 0 patience gone) shown in one of three
// bars by band, an alarm while low, the like icon of happy-customer stages with its like-fail effect
// once per fall to half, and the hold of a special treat. A plain record of its customer slot.
#include "engine/Math.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class Transform;
namespace ui {
class PackedSprite;
class ProgressBar;
}  // namespace ui
}  // namespace engine

class PgBarWaitPet {
 public:
  engine::SkeletonAnimation* Sk_Effect = nullptr;
  engine::ui::ProgressBar* PgBar_100 = nullptr;
  engine::ui::ProgressBar* PgBar_50 = nullptr;
  engine::ui::ProgressBar* PgBar_25 = nullptr;
  engine::Transform* LikeIconParent = nullptr;
  engine::Animator* likeIcon = nullptr;
  engine::ParticleSystem* OverwhelmingEffect = nullptr;
  engine::ui::PackedSprite* Ps_LikeIcon = nullptr;
  float myValue = 1;
  engine::ui::ProgressBar* CurrentPgBar = nullptr;
  int pastIndex = -1;
  bool IsLikemodeBar = false;
  float WaitTime = 0;
  float BaseWaitTime = 0;
  bool FastMode = false;
  bool IsShowLikeModeFail = false;
  float overwhelmingTime = 0;
  double overwhelmingStartTime = 0;

  float Value() const { return myValue; }
  void SetValue(float v);
  // The transform of the bar in use, or null when none is.
  engine::Transform* transform() const;
  engine::Transform* myTransform() const { return transform(); }

  void Init(int baseWaitTime, bool isInfinityWait, bool isLikeMode);
  void Charge(bool IsOnPowerOverwhelming);
  void ShowLikeIcon(bool state);
  void SetLikeAnimation(bool _on);
  // After a continue: the short-patience look by the slower drain; the look shown stays until the
  // next band change.
  void ResetFastMode(float timeRate);
  void SetActive(int index);
  void ValueAlert();

  // Readers.
  bool IsLikeIconShown() const;
  bool IsEffectShown() const;

 private:
  engine::ui::ProgressBar* Bar(int index) const;
  bool effectListening_ = false;
};
