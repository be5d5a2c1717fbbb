/*
 * Builds and draws one row of the mission list. Initialize stores which mission the row stands
 * for, then sets the reward and calls Refresh, which reads the progress anew and turns on at most
 * one of four button objects. Taps come in through Handlers by name and go out through the two
 * callbacks, so the row itself neither pays a reward nor opens anything.
 */
#include "story/MissionListContainer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetCV.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* BuildRow() {
  auto* root = engine::GameObject::Create("MissionListContainer");
  auto* row = root->AddComponent<MissionListContainer>(engine::Vec2{900, 110});
  engine::Transform* tf = root->transform();
  root->AddComponent<engine::ui::PackedSprite>("mission_row", engine::Vec2{880, 100});
  row->Text_MissionName = PopupTemplates::Text(tf, "Text_MissionName", {-250, 15, -1}, 28);
  row->Text_MissionCounter = PopupTemplates::Text(tf, "Text_MissionCounter", {-250, -25, -1}, 24);
  auto* reward = engine::GameObject::Create("Tf_RewardParent", tf);
  row->Tf_RewardParent = reward->transform();
  row->Tf_RewardParent->SetLocalPosition({150, 0, -1});
  auto* icon = engine::GameObject::Create("Sk_RewardIcon", row->Tf_RewardParent);
  row->Sk_RewardIcon = icon->AddComponent<engine::SkeletonAnimation>();
  row->Sk_RewardIcon->Initialize("CurrencyEffect");
  row->Text_RewardCount = PopupTemplates::Text(row->Tf_RewardParent, "Text_RewardCount", {50, 0, -1}, 26);
  // All four objects share one place and start hidden; Refresh decides which is seen. The two
  // without a handler get no target and an empty name, and serve as pictures of a state.
  const auto button = [&](const char* name, const char* handler, const char* sprite) {
    auto* b = PopupTemplates::Button(tf, name, {330, 0, -1}, handler ? row : nullptr, handler ? handler : "", sprite,
                                     {160, 70});
    b->gameObject()->SetActive(false);
    return b->gameObject();
  };
  // The handler names given here must match the keys in Handlers.
  row->Go_ValidReceive = button("Go_ValidReceive", "Receive", "btn_receive");
  row->Go_CompleteReceive = button("Go_CompleteReceive", nullptr, "stamp_received");
  row->Go_GoaheadMission = button("Go_GoaheadMission", "GoMission", "btn_go");
  row->Go_GoaheadMissionBlock = button("Go_GoaheadMissionBlock", nullptr, "btn_go_off");
  return root;
}
ENGINE_TEMPLATE(MissionListContainer::TemplatePath, BuildRow);

}  // namespace

const engine::HandlerTable& MissionListContainer::Handlers() const {
  // Built on the first call and shared by all rows.
  static const auto table = engine::MakeHandlers<MissionListContainer>(
      {{"Receive", &MissionListContainer::Receive}, {"GoMission", &MissionListContainer::GoMission}});
  return table;
}

bool MissionListContainer::IsClear() const { return UserManager::IsClearMission(curMissionType, curIndex); }

bool MissionListContainer::IsReceiveReward() const {
  return UserManager::IsReceiveRewardMission(curMissionType, curIndex);
}

void MissionListContainer::Initialize(MissionType type, int kind, int listIndex,
                                      std::function<void(MissionType, int, int)> receive,
                                      std::function<void(MissionType, int)> go) {
  // The fields are set first because SetReward and Refresh read them.
  curMissionType = type;
  curIndex = kind;
  ListIndex = listIndex;
  ReceiveCallback = std::move(receive);
  GoMissionCallback = std::move(go);
  SetReward();
  Refresh();
}

void MissionListContainer::SetReward() {
  const MissionRewardType reward = UserCV::GetMissionReward(curMissionType, curIndex);
  if (Sk_RewardIcon) Sk_RewardIcon->SetSkin(UserCV::RewardIconSkinName(reward.rewardType, reward.amount));
  // This buff's amount is shown in minutes: 1800 becomes "30m". The integer division drops a
  // remainder, so 90 becomes "1m".
  if (Text_RewardCount)
    Text_RewardCount->SetText(reward.rewardType == RewardType::Buff_InfinityGamePlayCurrency
                                  ? engine::Format("{0}m", reward.amount / 60)
                                  : std::to_string(reward.amount));
}

void MissionListContainer::Refresh() {
  if (Text_MissionName) Text_MissionName->SetText(UserCV::GetMissionName(curMissionType, curIndex));
  if (Text_MissionCounter)
    Text_MissionCounter->SetText(engine::Format("{0}/{1}", UserManager::GetMissionValue(curMissionType, curIndex),
                                                UserManager::GetMissionStandardValue(curMissionType, curIndex)));
  // Only missions whose shortcut leads to the Dictionary can be blocked, and only until the user
  // reaches the stage that gives access to pets.
  const bool blocked = UserCV::GetMissionQuickStartType(curMissionType, curIndex) == MissionQuickStartType::Dictionary &&
                       UserManager::CurStageIndex() < PetCV::PetAccessValidStage;
  const bool clear = IsClear(), received = IsReceiveReward();
  const bool shortcut = curIndex != NoShortcutKind;
  // In the same order as objects below. The conditions exclude one another, so two buttons never
  // overlap; an uncleared mission of NoShortcutKind makes all four false.
  const bool states[] = {clear && !received, clear && received, !clear && !blocked && shortcut,
                         !clear && blocked && shortcut};
  engine::GameObject* objects[] = {Go_ValidReceive, Go_CompleteReceive, Go_GoaheadMission, Go_GoaheadMissionBlock};
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    if (objects[i]) objects[i]->SetActive(states[i]);
    any |= states[i];
  }
  // With no button to show, the reward moves right from 150 to 350, into the space around x 330
  // where the buttons stand.
  if (Tf_RewardParent) Tf_RewardParent->SetLocalPosition({any ? 150.0f : 350.0f, 0, -1});
}

void MissionListContainer::Receive() {
  // Only passes the tap on; the row looks the same until Refresh is called again.
  if (ReceiveCallback) ReceiveCallback(curMissionType, curIndex, ListIndex);
}

void MissionListContainer::GoMission() {
  if (GoMissionCallback) GoMissionCallback(curMissionType, curIndex);
}
