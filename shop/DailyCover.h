#pragma once
// One day of the daily reward board: the day's label, its two backgrounds (today's and the others'),
// the stamp of a day already received, today's glow and the reward icon.
#include "engine/Color.h"
#include "engine/Component.h"
#include "profile/DailyRewardItemType.h"

namespace engine {
class Animator;
class GameObject;
class TextMesh;
}  // namespace engine
class EffectListObject;

class DailyCover : public engine::Component {
 public:
  static constexpr const char* StampController = "DailyStamp";

  engine::GameObject* Go_NormalBack = nullptr;
  engine::GameObject* Go_TodayBack = nullptr;
  engine::TextMesh* Text_Day = nullptr;
  engine::Animator* stampAnimator = nullptr;
  engine::GameObject* Go_CurDayEffect = nullptr;
  EffectListObject* Item = nullptr;

  // day counts from 1; pastDay is the number of days already received this week.
  void SetItem(int day, int pastDay, DailyRewardItemType item, engine::Color todayFontColor);
  // The reward icon's "+amount" of the doubled reward.
  void OpenBonusCount();
  // The stamp lands on this cover.
  void ReceiveAnimation();
};
