/*
 * Builds and drives one row of the section chooser. Initialize reads the section's stage range,
 * medals and reward state, then SetButtonState picks the single control that fits. Taking the
 * reward records it, pays it and starts a routine that waits for the gift box effect before
 * running Initialize again. Entering picks a stage, hands it to the open start screen or else to
 * the lobby, and then closes the chooser through DieCallback.
 */
#include "tycoon_screens/SelectSectionContainer.h"

#include <string>
#include <utility>

#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "house/MainUIManager.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/Effect_OpenGiftBox.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/PopupTemplates.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;
using parts::Show;
using parts::Grey;

engine::GameObject* Build() {
  auto* root = engine::GameObject::Create("SelectSectionContainer");
  root->AddComponent<engine::ui::ListItem>(engine::Vec2{700, 120});
  auto* row = root->AddComponent<SelectSectionContainer>();
  engine::Transform* tf = root->transform();
  row->Ps_LevelBack = parts::Sprite(tf, "Ps_LevelBack", {0, 0, 0}, {"section_row_back"}, {680, 110});
  row->Text_Level = PopupTemplates::Text(tf, "Text_Level", {-290, 0, -1}, 40, {}, true);
  row->Text_Title = PopupTemplates::Text(tf, "Text_Title", {-120, 25, -1}, 28);
  auto* bar = parts::Group(tf, "PgBar", {-90, -20, -1});
  row->PgBar = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{240, 24});
  row->Text_Count = PopupTemplates::Text(bar->transform(), "Text_Count", {0, 0, -1}, 20, {}, true);
  row->Go_GiftBox = parts::Sprite(tf, "Go_GiftBox", {110, 0, -1}, {"icon_giftbox"}, {70, 70})->gameObject();
  // The check mark, both buttons and the lock share this position, so SetButtonState must leave no
  // more than one of them visible.
  row->Go_Check = parts::Sprite(tf, "Go_Check", {240, 0, -1}, {"icon_check"}, {60, 60})->gameObject();
  auto* receive = PopupTemplates::Button(tf, "Go_Receive", {240, 0, -1}, row, "ReceiveReward", "btn_common", {150, 70});
  PopupTemplates::Text(receive->transform(), "Text_Receive", {0, 0, -1}, 26, "UI_Reward", true);
  row->Go_Receive = receive->gameObject();
  auto* enter = PopupTemplates::Button(tf, "Go_Enter", {240, 0, -1}, row, "ShowStageList", "btn_common", {150, 70});
  PopupTemplates::Text(enter->transform(), "Text_Enter", {0, 0, -1}, 26, "UI_Play", true);
  row->Go_Enter = enter->gameObject();
  row->Ps_BlockBack = parts::Sprite(tf, "Go_Block", {240, 0, -1}, {"icon_lock"}, {60, 60});
  row->Go_Block = row->Ps_BlockBack->gameObject();
  row->Go_Alert = parts::Sprite(tf, "Go_Alert", {300, 35, -2}, {"badge_alert"}, {30, 30})->gameObject();
  return root;
}
ENGINE_TEMPLATE(SelectSectionContainer::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& SelectSectionContainer::Handlers() const {
  using S = SelectSectionContainer;
  static const auto table =
      engine::MakeHandlers<S>({{"ReceiveReward", &S::ReceiveReward}, {"ShowStageList", &S::ShowStageList}});
  return table;
}

// An empty callback keeps the one already stored. RewardRoutine relies on this when it refreshes
// the row with the section number alone.
void SelectSectionContainer::Initialize(int sectionLevel, std::function<void()> _DieCallback) {
  if (_DieCallback) DieCallback = std::move(_DieCallback);
  MySectionLevel = sectionLevel;
  const int first = TycoonCV::GetMySectionOfFirstLevelIndex(sectionLevel);
  const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, sectionLevel);
  const int full = TycoonCV::GetSectionOfMedalFullCount(sectionLevel);
  const auto medals = static_cast<float>(UserManager::GetSectionMedalCount(sectionLevel));
  if (Text_Level) Text_Level->SetText(std::to_string(sectionLevel + 1));
  // Levels are counted from 0 inside and from 1 on screen: first 10 and last 19 read as 11-20.
  if (Text_Title) Text_Title->SetText(std::to_string(first + 1) + "-" + std::to_string(last + 1));
  if (Text_Count) Text_Count->SetText(std::to_string(static_cast<int>(medals)) + "/" + std::to_string(full));
  // With 45 of 60 medals the bar stands at 0.75; a full count of 0 gives an empty bar instead of a
  // division by zero.
  if (PgBar) PgBar->SetValue(full > 0 ? medals / static_cast<float>(full) : 0.0f);
  const bool received = UserManager::IsReceivedSectionReward(sectionLevel);
  Show(Go_GiftBox, !received);
  SetButtonState(received, medals, full);
}

// Everything is hidden first, so the row can be refreshed from any earlier state. The gift box
// isn't touched here; Initialize sets it from the reward state.
void SelectSectionContainer::SetButtonState(bool receivedSectionReward, float userMedalCount, int myMedalCount) {
  for (engine::GameObject* each : {Go_Check, Go_Receive, Go_Block, Go_Enter, Go_Alert}) Show(each, false);
  Grey(Ps_LevelBack, false);
  // Medals are tested before the lock, so a completed section shows its reward or check mark
  // without looking at the opened level.
  if (userMedalCount >= static_cast<float>(myMedalCount)) {
    Show(receivedSectionReward ? Go_Check : Go_Receive, true);
    if (!receivedSectionReward) Show(Go_Alert, true);
    return;
  }
  // Without a user only section 0 counts as opened. With an opened level of 2, sections 0 to 2 can
  // be entered and section 3 is locked and grey.
  const int opened = UserManager::user ? UserManager::user->sectionLevel : 0;
  if (opened < MySectionLevel) {
    Show(Go_Block, true);
    Grey(Ps_LevelBack, true);
    Grey(Ps_BlockBack, true);
  } else {
    Show(Go_Enter, true);
  }
}

void SelectSectionContainer::ReceiveReward() {
  // The button stays up until the reward routine ends: a reward already recorded is never paid again.
  if (!UserManager::user || UserManager::IsReceivedSectionReward(MySectionLevel)) return;
  const EffectListItem reward = TycoonCV::SectionClearReward(MySectionLevel);
  // The reward is recorded before it is paid, so a further press during the effect stops at the
  // check above.
  UserManager::SetReceiveSectionReward(MySectionLevel);
  UserManager::AddItemForRewardType(reward.type, reward.count, "reward", "sectionAllClear", true, true);
  const std::string currency(AnalyticsCatalog::CurrencyName(reward.type));
  // A reward type with no currency name is still paid but sends no resource event.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(); analytics && !currency.empty())
    analytics->GA_ResourceEvent(false, currency, static_cast<float>(reward.count), "reward", "sectionAllClear");
  // The alert goes at once, while the button and gift box keep their look until the routine
  // refreshes the row.
  Show(Go_Alert, false);
  StartCoroutine(RewardRoutine());
}

// Only the show happens here; the reward was already paid in ReceiveReward, so an effect that
// fails to appear costs the player nothing.
engine::Routine SelectSectionContainer::RewardRoutine() {
  const float rowZ = transform()->position().z;
  auto* box = engine::Resources::Instantiate<Effect_OpenGiftBox>(Effect_OpenGiftBox::TemplatePath,
                                                                engine::Vec3{0, 0, rowZ - 50});
  engine::Ref<Effect_OpenGiftBox> boxRef(box);
  if (box) {
    const engine::Vec3 gift = Go_GiftBox ? Go_GiftBox->transform()->position() : engine::Vec3{};
    const EffectListItem reward = TycoonCV::SectionClearReward(MySectionLevel);
    // The box takes x and y from the row's gift icon but keeps its own z, which holds it in front
    // of the row. The callback captures values and a Ref rather than the row, and gives up if the
    // box has gone by the time it runs.
    box->Play({gift.x, gift.y, box->transform()->position().z}, [boxRef, rowZ, reward] {
      if (!boxRef) return;
      auto* reveal = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath,
                                                                      engine::Vec3{0, 0, rowZ - 60});
      if (reveal) reveal->Initialize(boxRef->gameObject(), reward, true, nullptr, 0.7f, "");
    });
  }
  while (boxRef) co_await engine::Seconds(0.1);
  // Reached once the box no longer exists, checked every 0.1 seconds, or straight away if it was
  // never created. The reward now reads as received, so the gift box disappears and the check mark
  // replaces the button.
  Initialize(MySectionLevel);
}

void SelectSectionContainer::ShowStageList() {
  // The chosen section is remembered only once all standard stages are cleared; before that the
  // saved value stays untouched.
  if (UserManager::IsAllClearStandardStage()) engine::CheckedPrefs::SetInt("SavedSelectSectionLevel", MySectionLevel);
  const int first = TycoonCV::GetMySectionOfFirstLevelIndex(MySectionLevel);
  const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, MySectionLevel);
  const int found = UserManager::HighestStageBelowThreeMedals(first, last);
  // A negative result means no stage in the range has fewer than three medals, so the last one is
  // used. For stages 10 to 19, a result of 14 opens 14 and -1 opens 19.
  const int target = found >= 0 ? found : last;
  // An open start screen is updated in place, its details first and then its list, both with the
  // same target. The lobby is asked to open one only when none is found.
  if (TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>()) {
    start->Refresh(target);
    if (start->gameList) start->gameList->Initialize(target, false);
  } else if (MainUIManager* lobby = MainUIManager::Instance()) {
    lobby->DelayOpenGameStartPopupToSectionLevel(target, 1);
  }
  // Runs last, after the target has been handed over, and also when neither screen was found.
  if (DieCallback) DieCallback();
}
