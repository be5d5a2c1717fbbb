/*
 * Draws one slot of the daily reward track and pays it when claimed. Refresh works out valid and
 * isReceive from the user's mission data, and ReceiveItem relies on those flags and on myIndex, so
 * Refresh has to run first.
 */
#include "story/MissionCumulativeRewardItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/Popup_Mission.h"

const engine::HandlerTable& MissionCumulativeRewardItem::Handlers() const {
  static const auto table =
      engine::MakeHandlers<MissionCumulativeRewardItem>({{"ReceiveItem", &MissionCumulativeRewardItem::ReceiveItem}});
  return table;
}

void MissionCumulativeRewardItem::Refresh(int slot) {
  // slot must be a valid index into the table of daily thresholds.
  const int threshold = UserCV::GetDailyAccumulateValue[static_cast<std::size_t>(slot)];
  // Without a user both flags stay false, and the slot is drawn as not yet reached.
  const VolatilityMission* missions = UserManager::user ? &UserManager::user->volatilityMission : nullptr;
  valid = missions && missions->IsValidReceiveAccumulateReward(MissionType::Daily, threshold);
  isReceive = missions && missions->IsCompleteReceiveAccumulateReward(MissionType::Daily, threshold);
  // The index and the texts are set by the first call only, so a component keeps the slot it was
  // first given.
  if (!IsInit) {
    myIndex = slot;
    isLastProduct = slot == static_cast<int>(UserCV::GetDailyAccumulateValue.size()) - 1;
    if (Text_StandardCount) Text_StandardCount->SetText(std::to_string(threshold));
    if (Text_RewardCount) Text_RewardCount->SetText(std::to_string(UserCV::GetDailyAccumulateReward(threshold).amount));
    IsInit = true;
  }
  if (Go_Check) Go_Check->SetActive(isReceive);
  const bool dimmed = isReceive || !valid;
  if (Ps_DisableIcon) {
    Ps_DisableIcon->gameObject()->SetActive(dimmed);
    // One icon serves both dimmed states: 0 for a reward already taken, 1 for one not yet reached.
    if (dimmed) Ps_DisableIcon->material().SetFloat("_EffectAmount", isReceive ? 0 : 1);
  }
  if (Go_EnableIcon) Go_EnableIcon->SetActive(valid && !isReceive);
}

void MissionCumulativeRewardItem::ReceiveItem() {
  if (isReceive || !valid || !UserManager::user) return;
  MissionRewardType paid;
  UserManager::user->volatilityMission.ReceiveAccumulateReward(MissionType::Daily, myIndex,
                                                               [&paid](MissionRewardType reward) { paid = reward; });
  // An amount below 1 means the claim paid nothing, so no item is added and no callback runs.
  if (paid.amount < 1) return;
  UserManager::AddItemForRewardType(paid.rewardType, paid.amount, "reward", "mission_cumulative", true, true);
  // A track that started over (after whichever slot was taken last) redraws every slot and the bar.
  const bool startedOver = UserManager::user->volatilityMission.ReceivedDCCRewardList.empty();
  if ((isLastProduct || startedOver) && owner)
    owner->SetAccumulateProgressValue();
  else
    Refresh(myIndex);
  if (ReceiveCallback) ReceiveCallback();
  if (owner) owner->ShowRewards({paid});
}
