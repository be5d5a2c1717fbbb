/*
 * Runs the mission popup: a list of missions for the chosen tab, a track of cumulative rewards
 * above it and a button that collects everything. The state lives in the user's VolatilityMission;
 * the popup keeps only the current tab and the row pointers, and Refresh rebuilds the view from
 * that state. Rows call back into Receive or GoMission. Collecting follows a fixed path: ask the
 * missions for the payout, credit it to the user, refresh, then show the reward overlay.
 */
#include "story/Popup_Mission.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollList.h"
#include "house/MainUIManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/Screen.h"
#include "shell/TextMeshProTimer.h"
#include "story/MissionCumulativeRewardItem.h"
#include "story/MissionListContainer.h"

namespace {

void Click() { FrequencyFunction::OneShotAudio("Sounds/click_common"); }

// Placed for the 1280 x 720 layout: the body (960 wide) slides in clear of the right edge, the figure
// (360 x 620, drawn about her centre) stands on the bottom edge to its left, and on narrow screens the
// bubble sits on the body's top-left corner.
constexpr float kBodyX = 153;
// The y value puts the centre 310, half the figure's height, above the bottom edge at -360, giving
// -50. With kBodyX the body spans 153 - 480 = -327 to 153 + 480 = 633, just inside the right edge
// at 640, and overlaps the figure, which reaches from -580 to -220.
constexpr engine::Vec2 kFigure{-400, -360 + 310};
constexpr engine::Vec2 kNarrowBubble{-447, 283};

// Points into the current user and is null without one, so each method fetches it again and checks
// it instead of storing it.
VolatilityMission* Missions() { return UserManager::user ? &UserManager::user->volatilityMission : nullptr; }

engine::GameObject* BuildMission() {
  auto* root = PopupTemplates::Root("Popup_Mission");
  auto* popup = root->AddComponent<Popup_Mission>();
  engine::Transform* tf = root->transform();
  auto* body = engine::GameObject::Create("Tf_Popup", tf);
  body->AddComponent<engine::ui::PackedSprite>("popup_mission", engine::Vec2{960, 620});
  popup->Tf_Popup = body->transform();
  engine::Transform* b = popup->Tf_Popup;
  auto* jane = engine::GameObject::Create("Tf_Jane", tf);
  jane->AddComponent<engine::ui::PackedSprite>("jane_mission", engine::Vec2{360, 620});
  popup->Tf_Jane = jane->transform();
  auto* bubble = engine::GameObject::Create("Tf_Bubble", popup->Tf_Jane);
  bubble->transform()->SetLocalPosition({0, 330, -1});
  PopupTemplates::Text(bubble->transform(), "Text_Bubble", {0, 0, -1}, 24, "UI_RewardPopupTitle");
  popup->Tf_Bubble = bubble->transform();
  PopupTemplates::Button(b, "Btn_Daily", {-330, 270, -1}, popup, "ShowDailyMission", "tab_mission_daily", {200, 60});
  PopupTemplates::Button(b, "Btn_Weekly", {-110, 270, -1}, popup, "ShowWeeklyMission", "tab_mission_weekly", {200, 60});
  PopupTemplates::Button(b, "Go_Exit", {450, 280, -1}, popup, "Exit", "btn_close", {70, 70});
  auto* timer = PopupTemplates::Text(b, "MissionTimer", {300, 230, -1}, 24);
  popup->MissionTimer = timer->gameObject()->AddComponent<TextMeshProTimer>();
  popup->MissionTimer->TMPRO = timer;
  popup->MissionTimer->showSecondInHour = true;
  // The track.
  auto* track = PopupTemplates::Button(b, "Go_Cumulative", {0, 170, -1}, popup, "ReceiveCumulativeReward", "track_back",
                                       {860, 90});
  engine::Transform* t = track->transform();
  auto* left = engine::GameObject::Create("Tf_PgBarLeftEnd", t);
  // The end markers at -380 and 380 match the 760-wide bar. SetAccumulateProgressValue places the
  // slots from these markers, so bar width and markers must change together.
  left->transform()->SetLocalPosition({-380, 0, 0});
  popup->Tf_PgBarLeftEnd = left->transform();
  auto* right = engine::GameObject::Create("Tf_PgBarRightEnd", t);
  right->transform()->SetLocalPosition({380, 0, 0});
  popup->Tf_PgBarRightEnd = right->transform();
  auto* bar = engine::GameObject::Create("PgBar_Cumulative", t);
  bar->transform()->SetLocalPosition({0, 0, -1});
  popup->PgBar_Cumulative = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{760, 20});
  popup->Text_CumulativeCount = PopupTemplates::Text(t, "Text_CumulativeCount", {-420, -30, -2}, 22);
  for (std::size_t i = 0; i < popup->cumulativeRewards.size(); ++i) {
    // Created without a handler because the receiver is a component on this same button object,
    // which can only be added afterwards; SetHandler then connects the two.
    auto* slotButton = PopupTemplates::Button(t, "CumulativeReward" + std::to_string(i), {0, 0, -3}, nullptr, "",
                                              "track_slot", {70, 70});
    auto* slot = slotButton->gameObject()->AddComponent<MissionCumulativeRewardItem>();
    slotButton->SetHandler(slot, "ReceiveItem");
    engine::Transform* s = slotButton->transform();
    slot->Text_StandardCount = PopupTemplates::Text(s, "Text_StandardCount", {0, -45, -1}, 20);
    slot->Text_RewardCount = PopupTemplates::Text(s, "Text_RewardCount", {0, 45, -1}, 20);
    slot->Go_Check = engine::GameObject::Create("Go_Check", s);
    slot->Go_Check->AddComponent<engine::ui::PackedSprite>("icon_check", engine::Vec2{40, 40});
    slot->Go_EnableIcon = engine::GameObject::Create("Go_EnableIcon", s);
    slot->Go_EnableIcon->AddComponent<engine::ui::PackedSprite>("icon_candy_box", engine::Vec2{60, 60});
    auto* dim = engine::GameObject::Create("Ps_DisableIcon", s);
    slot->Ps_DisableIcon = dim->AddComponent<engine::ui::PackedSprite>("icon_candy_box", engine::Vec2{60, 60});
    slot->owner = popup;
    // The array position is also the reward step: it selects the threshold in
    // UserCV::GetDailyAccumulateValue and is passed to the slot's Refresh.
    popup->cumulativeRewards[i] = slot;
  }
  auto* all = PopupTemplates::Button(b, "Go_AllReceiveBtn", {330, -270, -1}, popup, "ReceiveAll", "btn_receive_all",
                                     {220, 70});
  popup->Go_AllReceiveBtn = all->gameObject();
  // Lies exactly over the active button and has no handler; RefreshAllReceiveBtn shows one of the
  // two at a time.
  popup->Go_AllReceiveEndBtn =
      PopupTemplates::Button(b, "Go_AllReceiveEndBtn", {330, -270, -1}, nullptr, "", "btn_receive_all_off", {220, 70})
          ->gameObject();
  auto* list = engine::GameObject::Create("ScList", b);
  list->transform()->SetLocalPosition({0, -40, -1});
  popup->ScList = list->AddComponent<engine::ui::ScrollList>(engine::ui::ListOrientation::Vertical);
  popup->ScList->SetViewableArea(900, 380);
  return root;
}
ENGINE_TEMPLATE(Popup_Mission::TemplatePath, BuildMission);

}  // namespace

const engine::HandlerTable& Popup_Mission::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_Mission>({
      {"ShowDailyMission", &Popup_Mission::ShowDailyMission},
      {"ShowWeeklyMission", &Popup_Mission::ShowWeeklyMission},
      {"ReceiveAll", &Popup_Mission::ReceiveAll},
      {"ReceiveCumulativeReward", &Popup_Mission::ReceiveCumulativeReward},
      {"Exit", &Popup_Mission::Exit},
  });
  return table;
}

// Prepares the popup in a set order: the slot callbacks first, then the mission data, then the
// daily tab drawn from that data, and last the layout for the screen shape and the opening.
void Popup_Mission::Initialize() {
  for (MissionCumulativeRewardItem* slot : cumulativeRewards)
    if (slot) slot->SetReceiveCallback([this] { RefreshAllReceiveBtn(); });
  if (VolatilityMission* missions = Missions()) missions->CheckAndInit();
  Refresh(MissionType::Daily, true);
  // Width over height: 1280 x 720 gives about 1.78 and takes the wide layout, while 4:3 gives
  // about 1.33 and takes the narrow one. The casts keep the division from being cut to a whole
  // number.
  const float shape = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  if (shape < 1.7f) {
    if (Tf_Bubble) {
      // The bubble is built as a child of the figure, which is hidden below; without the move to
      // the body it would vanish with her.
      Tf_Bubble->SetParent(Tf_Popup, false);
      Tf_Bubble->SetLocalPosition({kNarrowBubble.x, kNarrowBubble.y, -7});
    }
    if (Tf_Popup) Tf_Popup->SetLocalPosition({0, 0, -5});
    if (Tf_Jane) Tf_Jane->gameObject()->SetActive(false);
    OpenPopup(true, true, Tf_Popup ? Tf_Popup->gameObject() : nullptr);
  } else {
    if (Tf_Popup) {
      // Body and figure start far outside the screen on opposite sides and meet in half a second.
      // These tweens are the entrance, so OpenPopup is called with different arguments than in the
      // narrow layout.
      Tf_Popup->SetLocalPosition({3000, 0, -5});
      engine::Tweens::LocalMoveX(Tf_Popup, kBodyX, 0.5f)->SetSnapping(true);
    }
    if (Tf_Jane) {
      Tf_Jane->SetLocalPosition({-3000, kFigure.y, -3});
      engine::Tweens::LocalMoveX(Tf_Jane, kFigure.x, 0.5f)->SetSnapping(true);
    }
    OpenPopup(false, true, nullptr);
  }
  AddBackKey("Exit");
}

// Returns the kinds to show, in display order. Kinds run from 0 to the standard count; once all
// stages are cleared, those in the removed lists of UserCV are left out. The result holds kind
// numbers, not row positions, and the two differ as soon as something is removed or sorted.
std::vector<int> Popup_Mission::ListedKinds(MissionType type) {
  std::vector<int> kinds;
  const int count = UserManager::GetMissionStandardCount(type, false);
  for (int kind = 0; kind < count; ++kind) {
    if (UserManager::IsAllClearStage()) {
      bool removed = false;
      if (type == MissionType::Daily)
        for (DailyMissionType r : UserCV::TycoonAllClear_RemovedDailyMissions) removed |= static_cast<int>(r) == kind;
      else
        for (WeeklyMissionType r : UserCV::TycoonAllClear_RemovedWeeklyMissions) removed |= static_cast<int>(r) == kind;
      if (removed) continue;
    }
    kinds.push_back(kind);
  }
  // Moves missions whose reward was already received to the end. The sort is stable, so both
  // groups keep their numeric order: with kinds 0 to 3 and only 1 received, the result is 0, 2, 3,
  // 1.
  std::stable_sort(kinds.begin(), kinds.end(), [type](int a, int b) {
    return !UserManager::IsReceiveRewardMission(type, a) && UserManager::IsReceiveRewardMission(type, b);
  });
  return kinds;
}

// Redraws the popup for `type`. With IsRefreshList false the rows stay and only the button, track
// and timer are updated.
void Popup_Mission::Refresh(MissionType type, bool IsRefreshList) {
  // Set before anything else because RefreshAllReceiveBtn reads it further down.
  curUIType = type;
  if (IsRefreshList) {
    listIndex = 0;
    // The vector holds plain pointers to the rows, so it is emptied together with the list, and
    // the position counter restarts at 0 with it.
    containers.clear();
    if (ScList) ScList->ClearList(true);
    for (int kind : ListedKinds(type)) CreateContainer(type, kind);
    if (ScList) ScList->UpdateCamera();
  }
  RefreshAllReceiveBtn();
  SetAccumulateProgressValue();
  if (MissionTimer) {
    // Refresh runs many times in one popup's life, so the earlier countdown is stopped before a
    // new one is set.
    MissionTimer->StopTimer();
    const VolatilityMission* missions = Missions();
    MissionTimer->Init(missions ? missions->GetRemainSecond_DailyMission() : 0, [this] { TimerEndDelegateToMission(); });
  }
}

// Adds one row at the next position. listIndex advances only after a row was created, so it stays
// equal to the row's place in `containers`, and the `at` a row reports can be used as an index
// there. A row that cannot be instantiated leaves no gap.
void Popup_Mission::CreateContainer(MissionType type, int kind) {
  auto* row = engine::Resources::Instantiate<MissionListContainer>(MissionListContainer::TemplatePath);
  if (!row) return;
  if (ScList) ScList->InsertItem(row, listIndex);
  row->Initialize(
      type, kind, listIndex, [this](MissionType t, int k, int at) { Receive(t, k, at); },
      [this](MissionType t, int k) { GoMission(t, k); });
  ++listIndex;
  containers.push_back(row);
}

// When the countdown ends, the mission data is checked before drawing, and the popup goes to the
// daily tab even if the weekly one was open.
void Popup_Mission::TimerEndDelegateToMission() {
  if (VolatilityMission* missions = Missions()) missions->CheckAndInit();
  Refresh(MissionType::Daily, true);
}

void Popup_Mission::RefreshAllReceiveBtn() {
  // Lit when a listed row is cleared but not yet collected, or when the missions report a
  // collectable track reward for the current tab. The rows must therefore be rebuilt before this
  // runs.
  bool lit = std::any_of(containers.begin(), containers.end(),
                         [](const MissionListContainer* row) { return row->IsClear() && !row->IsReceiveReward(); });
  if (const VolatilityMission* missions = Missions()) lit |= missions->IsValidReceiveAllAccumulateReward(curUIType);
  if (Go_AllReceiveBtn) Go_AllReceiveBtn->SetActive(lit);
  if (Go_AllReceiveEndBtn) Go_AllReceiveEndBtn->SetActive(!lit);
}

void Popup_Mission::SetAccumulateProgressValue() {
  const float left = Tf_PgBarLeftEnd ? Tf_PgBarLeftEnd->localPosition().x : 0;
  const float right = Tf_PgBarRightEnd ? Tf_PgBarRightEnd->localPosition().x : 0;
  for (std::size_t i = 0; i < cumulativeRewards.size(); ++i) {
    MissionCumulativeRewardItem* slot = cumulativeRewards[i];
    if (!slot) continue;
    engine::Vec3 at = slot->transform()->localPosition();
    // Spreads the slots in proportion to their threshold. With ends at -380 and 380, a threshold
    // of half TrackTop gives 760 * 0.5 - 380 = 0, the middle, and one equal to TrackTop lands on
    // the right end. The formula expects the left marker at a negative x.
    at.x = (std::abs(left) + std::abs(right)) * static_cast<float>(UserCV::GetDailyAccumulateValue[i]) / TrackTop + left;
    slot->transform()->SetLocalPosition(at);
    slot->Refresh(static_cast<int>(i));
  }
  const VolatilityMission* missions = Missions();
  const int counter = missions ? missions->DailyMissionCompleteAccumulateCount : 0;
  if (PgBar_Cumulative) PgBar_Cumulative->SetValue(static_cast<float>(counter) / TrackTop);
  if (Text_CumulativeCount) Text_CumulativeCount->SetText(engine::Format("{0}/{1}", counter, TrackTop));
}

void Popup_Mission::ShowDailyMission() {
  // Tapping the open tab does nothing, which avoids a click sound and a needless rebuild of the
  // list.
  if (curUIType == MissionType::Daily) return;
  Click();
  Refresh(MissionType::Daily, true);
}

void Popup_Mission::ShowWeeklyMission() {
  if (curUIType == MissionType::Weekly) return;
  Click();
  Refresh(MissionType::Weekly, true);
}

// The track only answers with a sound; rewards are collected by the slots through ReceiveItem.
void Popup_Mission::ReceiveCumulativeReward() { Click(); }

// Display only: callers have already credited the rewards, so nothing is lost when the overlay
// cannot be created.
void Popup_Mission::ShowRewards(const std::vector<MissionRewardType>& rewards) {
  FrequencyFunction::OneShotAudio("Sounds/item_bowl_start");
  auto* overlay = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath);
  if (!overlay) return;
  float cameraZ = 0;
  if (const engine::Camera* camera = engine::Camera::main()) cameraZ = camera->transform()->position().z;
  // Placed 50 units from the main camera along z, wherever that camera stands; without a camera it
  // is measured from 0.
  overlay->transform()->SetPosition({0, 0, cameraZ + 50});
  std::vector<EffectListItem> items;
  for (const MissionRewardType& reward : rewards) items.emplace_back(reward.rewardType, reward.amount);
  overlay->Initialize(nullptr, std::move(items), false, nullptr, 0.7f, "");
}

// Collects one mission's reward. `index` is the mission kind and `at` the row's position in the
// list; they are not interchangeable.
void Popup_Mission::Receive(MissionType type, int index, int at) {
  Click();
  VolatilityMission* missions = Missions();
  if (!missions) return;
  MissionRewardType paid;
  // The callback writes to a local by reference and the result is read on the next line, so the
  // answer has to come before ReceiveReward returns. If it does not run, `paid` keeps its default
  // value.
  missions->ReceiveReward(type, index, [&paid](MissionRewardType reward) { paid = reward; });
  if (paid.amount < 1) return;
  // This cash amount is a signal, not a payout: it brings up the accumulate warning, and the
  // method returns without crediting anything or refreshing.
  if (paid == MissionRewardType(RewardType::Currency_Cash, FullTrackMarker)) {
    PopupAdministrator::CreateYesNoPopup(Localization::Get("UI_RewardPopupTitle"),
                                         Localization::Get("UI_AccumulateMission_Warning"), Localization::Get("UI_Done"),
                                         "", {0, 0, transform()->position().z - 50}, nullptr, true, false);
    return;
  }
  UserManager::AddItemForRewardType(paid.rewardType, paid.amount, "reward", "mission", true, true);
  // Has to come before the full Refresh, which clears `containers` and sorts the rows anew, so
  // that `at` may then mean another mission.
  if (at >= 0 && at < static_cast<int>(containers.size())) containers[static_cast<std::size_t>(at)]->Refresh();
  Refresh(type, true);
  ShowRewards({paid});
}

// Collects everything open on the current tab. Each reward is credited separately, but the overlay
// gets one entry per reward type: 5 and 3 of the same type are credited as two additions and shown
// as 8.
void Popup_Mission::ReceiveAll() {
  Click();
  VolatilityMission* missions = Missions();
  if (!missions) return;
  std::vector<MissionRewardType> rewards;
  missions->AllReceiveReward(curUIType, [&rewards](std::vector<MissionRewardType> answer) { rewards = std::move(answer); });
  if (rewards.empty()) return;
  std::vector<MissionRewardType> merged;
  for (const MissionRewardType& reward : rewards) {
    UserManager::AddItemForRewardType(reward.rewardType, reward.amount, "reward", "mission", true, true);
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const MissionRewardType& m) { return m.rewardType == reward.rewardType; });
    if (same == merged.end())
      merged.push_back(reward);
    else
      same->amount += reward.amount;
  }
  for (MissionListContainer* row : containers) row->Refresh();
  // Rebuilding the list moves the collected missions to the end and updates the track and the
  // button.
  Refresh(curUIType, true);
  ShowRewards(merged);
}

void Popup_Mission::GoMission(MissionType type, int kind) {
  Click();
  MainUIManager* lobby = MainUIManager::Instance();
  if (!lobby) return;
  // The lobby calls back after a delay, by which time the popup may have been closed, so the
  // callback holds a Ref and closes the popup only if it still exists.
  engine::Ref<Popup_Mission> self(this);
  lobby->DelayOpenTargetPopup(UserCV::GetMissionQuickStartType(type, kind), [self] {
    if (Popup_Mission* popup = self.get()) popup->Die(true);
  }, 1);
}

void Popup_Mission::Exit() { ClickAndDie(); }

void Popup_Mission::DieListener() {
  // Collecting may have changed what the lobby's mission alert should show, so it is updated as
  // the popup goes away; the lobby can be absent.
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetMissionAlert();
  RemoveBackKeyAndDestroy();
}
