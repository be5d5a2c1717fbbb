#pragma once
// The reward panel of the result screen: a pet picture (reward index 0), the section's treasure box
// with its key count (1) or a story star (2), which flies to the bar when the player leaves.
#include "engine/Component.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
}  // namespace engine
class CurrencyEffect;

class TycoonGameResultRewardEffector : public engine::Component {
 public:
  engine::GameObject* Go_CircleBack = nullptr;
  CurrencyEffect* effect_Star = nullptr;
  engine::SkeletonAnimation* Sk_Pet = nullptr;
  engine::SkeletonAnimation* Sk_Tresurebox = nullptr;
  engine::TextMesh* Text_KeyCounter = nullptr;
  // Where the key flight lands.
  engine::Transform* Tf_KeyIcon = nullptr;
  int RewardIndex = 0;
  // The star of reward index 2 is in the profile (by its flight, or at once without one).
  bool IsStoryCurrencyPaid = false;

  void Initialize(int stageIndex, int rewardIndex);
  // Reward index 1 only: the keys held against the keys the stage's section needs.
  void UpdateKeyCount(int stageIndex);
  // Reward index 2 only, once: the star flies to the bar and is credited as it leaves.
  void AddStoryCurrency();
  // Reward index 2 only, once: the star credited with no flight (the screen is going away).
  void PayStoryCurrencyAtOnce();
};
