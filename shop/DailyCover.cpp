/*
 * Shows one day of the daily reward row and stamps it when the reward is taken. SetItem derives
 * the look from the day and the last day taken, and ReceiveAnimation later plays the stamp that
 * SetItem left hidden.
 */
#include "shop/DailyCover.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "shell/EffectListObject.h"
#include "shell/Localization.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

using tycoon_screen_parts::Bound;
constexpr const char* kScreen = "DailyCover";

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DailyCover::SetItem(int day, int pastDay, DailyRewardItemType item, engine::Color todayFontColor) {
  if (Bound(Text_Day, kScreen, "Text_Day")) Text_Day->SetText(engine::Format(Localization::Get("Utility_Day"), day));
  // With pastDay at 3, days 1 to 3 carry the stamp, day 4 is today, and day 5 has neither mark.
  if (Bound(stampAnimator, kScreen, "stampAnimator")) Show(stampAnimator->gameObject(), pastDay >= day);
  const bool today = day == pastDay + 1;
  Show(Go_CurDayEffect, today);
  Show(Go_TodayBack, today);
  Show(Go_NormalBack, !today);
  if (today && Text_Day) Text_Day->SetColor(todayFontColor);
  if (!Bound(Item, kScreen, "Item")) return;
  Item->SetSkin(item.rewardType, item.amount);
  // The third argument is true for the infinite-play buff alone.
  Item->Initialize(item.rewardType, item.amount, item.rewardType == RewardType::Buff_InfinityGamePlayCurrency, 0);
}

void DailyCover::OpenBonusCount() {
  if (Item) Item->OpenBonusCount();
}

void DailyCover::ReceiveAnimation() {
  if (!Bound(stampAnimator, kScreen, "stampAnimator")) return;
  // The stamp of an untaken day is inactive after SetItem, so it is shown before the trigger is
  // set.
  stampAnimator->gameObject()->SetActive(true);
  stampAnimator->SetTrigger("on");
}
