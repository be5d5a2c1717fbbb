/*
 * Runs the treasure box view as a small state machine driven by one button. Refresh compares the
 * player's keys with the number needed and resets the flags; Process then leads to a key stage,
 * opens the box or collects the reward. Opening spends the keys and credits the jewels at once,
 * while the animation's end only unlocks the button for collecting. Collecting flies the jewel
 * icon to the top bar, then refreshes the start screen and rebuilds the stage list. Refresh must
 * run before the first press, since it sets the key count and the flags.
 */
#include "tycoon_screens/TycoonStart_Treasurebox.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyEffect.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;
using parts::Show;
constexpr const char* kScreen = "TresureboxPopup";

void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->SetText(value);
}

// Looked up on each use, not stored, because the start screen can go away while the reward icon is
// flying. Null when there is no start screen or it has no list.
TycoonGameScrollList* StageList() {
  TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>();
  return start ? start->gameList : nullptr;
}

}  // namespace

TycoonStart_Treasurebox* TycoonStart_Treasurebox::Build(engine::Transform* parent) {
  auto* root = parts::Group(parent, "TresureboxPopup", {0, 0, -1});
  auto* box = root->AddComponent<TycoonStart_Treasurebox>();
  engine::Transform* tf = root->transform();
  parts::Sprite(tf, "Ps_Panel", {0, 0, 0}, {"popup_panel"}, {760, 560});
  box->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 240, -2}, 36, {}, true);
  auto* skeleton = parts::Group(tf, "Sk_Box", {0, 50, -1});
  box->Sk_Box = skeleton->AddComponent<engine::SkeletonAnimation>();
  box->Sk_Box->Initialize(BoxModel);

  box->Go_KeyCountObjects = parts::Group(tf, "Go_KeyCountObjects", {0, -110, -1});
  parts::Sprite(box->Go_KeyCountObjects->transform(), "Ps_KeyIcon", {-70, 0, 0}, {"icon_key"}, {50, 50});
  box->Text_KeyCount = PopupTemplates::Text(box->Go_KeyCountObjects->transform(), "Text_KeyCount", {20, 0, -1}, 32, {}, true);
  box->Go_RewardCountObjects = parts::Group(tf, "Go_RewardCountObjects", {0, -110, -1});
  box->Text_RewardCount =
      PopupTemplates::Text(box->Go_RewardCountObjects->transform(), "Text_RewardCount", {30, 0, -1}, 32, {}, true);
  box->Go_RewardCountObjects->SetActive(false);

  auto* button = PopupTemplates::Button(tf, "Btn_Process", {0, -210, -1}, box, "Process");
  box->Go_FindKeyBtnText = parts::Sprite(button->transform(), "Go_FindKeyBtnText", {-70, 0, -1}, {"icon_find_key"}, {44, 44})
                               ->gameObject();
  box->Go_OpenBoxBtnText = parts::Sprite(button->transform(), "Go_OpenBoxBtnText", {-70, 0, -1}, {"icon_open_box"}, {44, 44})
                               ->gameObject();
  box->Text_OpenboxBtn = PopupTemplates::Text(button->transform(), "Text_OpenboxBtn", {20, 0, -1}, 28, {}, true);
  // Needs Go_RewardCountObjects, which becomes the icon's parent, so it comes after that group is
  // built.
  box->PrepareRewardIcon();
  // The view starts hidden; whoever shows it activates the root.
  root->SetActive(false);
  return box;
}

const engine::HandlerTable& TycoonStart_Treasurebox::Handlers() const {
  static const auto table =
      engine::MakeHandlers<TycoonStart_Treasurebox>({{"Process", &TycoonStart_Treasurebox::Process}});
  return table;
}

void TycoonStart_Treasurebox::PrepareRewardIcon() {
  // Does nothing while an icon is still alive, so both Build and OpenBox can call it; a new one is
  // made only once the last has gone.
  if (rewardEffect || !Go_RewardCountObjects) return;
  engine::GameObject* icon = CurrencyEffect::Build();
  icon->transform()->SetParent(Go_RewardCountObjects->transform(), false);
  icon->transform()->SetLocalPosition({-70, 0, -1});
  rewardEffect = engine::Ref<CurrencyEffect>(icon->GetComponent<CurrencyEffect>());
}

void TycoonStart_Treasurebox::Refresh(int _needKeyCounts) {
  IsInputBlock = false;
  IsValidOpenBox = false;
  IsOpenBoxSuccess = false;
  const int keys = UserManager::user ? UserManager::user->keyCurrency : 0;
  needKeyCounts = _needKeyCounts;
  // Having exactly enough counts: 5 keys of 5 open the box, while 3 of 5 show "3/5" and the
  // find-key button. Without a user the count is 0.
  IsValidOpenBox = keys >= needKeyCounts;
  Show(Go_RewardCountObjects, false);
  Show(Go_KeyCountObjects, true);
  Show(Go_FindKeyBtnText, !IsValidOpenBox);
  Show(Go_OpenBoxBtnText, IsValidOpenBox);
  const std::string label = Localization::Get(IsValidOpenBox ? "UI_OpenTreasureboxBtn" : "UI_FindkeyTresureboxBtn");
  SetText(Text_Title, label);
  SetText(Text_OpenboxBtn, label);
  if (parts::Bound(Sk_Box, kScreen, "Sk_Box")) Sk_Box->state().SetAnimation(0, IsValidOpenBox ? "ex_idle" : "idle", true);
  SetText(Text_KeyCount, std::to_string(keys) + "/" + std::to_string(needKeyCounts));
}

void TycoonStart_Treasurebox::Process() {
  if (IsInputBlock) return;
  // Set before any branch so a second press cannot spend or collect twice. Opening clears it once
  // the box is open; the other branches leave it set until Refresh.
  IsInputBlock = true;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  TycoonGameScrollList* list = StageList();
  // Tested first because IsValidOpenBox is still true after the box has opened; the other order
  // would try to open it again.
  if (IsOpenBoxSuccess)
    Collect();
  else if (IsValidOpenBox)
    OpenBox(list);
  else
    LeadToKeyStage(list);
}

void TycoonStart_Treasurebox::Collect() {
  engine::Ref<TycoonStart_Treasurebox> self(this);
  // Runs when the icon lands, possibly after the box is destroyed. It therefore holds a Ref
  // instead of this, and its own copy of the bar's old layer, which can be restored without the
  // box.
  auto landed = [self, pastLayer = pastTopInfoBarZLayer] {
    TycoonStart_Treasurebox* box = self.get();
    TycoonGameScrollList* shownList = box ? StageList() : nullptr;
    // The bar goes back even when the screen was closed while the icon flew.
    if (!box || shownList) {
      if (TopInfoBar* bar = TopInfoBar::Instance()) {
        bar->ShowPastType();
        bar->SetLayer(pastLayer);
      }
    }
    if (!shownList) return;
    if (TycoonGameListItemContainer* entry = shownList->GetTreasureboxContainer()) entry->ShowTreasureboxAnimation(false);
    if (box->OnTycoonGameStartRefresh) box->OnTycoonGameStartRefresh(UserManager::CurStageIndex());
    // The section level has risen since the list was filled, so it is emptied and filled again
    // around the current stage.
    shownList->Clear();
    shownList->Initialize(UserManager::CurStageIndex(), false);
  };
  CurrencyEffect* icon = rewardEffect.get();
  TopInfoBar* bar = TopInfoBar::Instance();
  if (!icon || !bar || !bar->Tf_CashCurrencyIcon) {
    // Nothing to fly: the bar shows the jewels credited at the opening, and the screen moves on.
    UserManager::UpdateCashCurrency();
    landed();
    return;
  }
  // Taken out of the box's tree so that hiding the box does not hide the icon in flight. Its scale
  // is then set from the screen's resolution, as no parent supplies one.
  icon->transform()->SetParent(nullptr, true);
  const float scale = ResolutionController::Scale();
  icon->transform()->SetLocalScale({scale, scale, scale});
  // The jewels were credited when the box opened; the flight only carries them to the bar, whose
  // figure moves when the icon lands.
  icon->Play(CurrencyType::Cash, icon->transform()->position(), bar->Tf_CashCurrencyIcon->position(), 1, 1, 0, true,
             landed);
}

void TycoonStart_Treasurebox::OpenBox(TycoonGameScrollList* list) {
  bool spent = false;
  // The callback writes to a local by reference, so it has to run before this call returns; the
  // check below depends on that too.
  UserManager::UseKeyCurrency(needKeyCounts, [&spent](bool success) { spent = success; });
  // Without the keys the button stays busy until the next Refresh.
  if (!spent) return;
  const int reward = TycoonCV::TreasureBoxRewardValue;
  // Credited now, so leaving the screen before collecting keeps them; the level raise saves it.
  UserManager::AddCashCurrency(reward, false);
  UserManager::IncreaseSectionLevel();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->GA_ResourceEvent(false, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Cash)),
                                static_cast<float>(reward), "reward", "treasureBoxOpen");

  SetText(Text_Title, Localization::Get("UI_Reward"));
  if (parts::Bound(Sk_Box, kScreen, "Sk_Box")) {
    // Drops an earlier listener first, so that at most one is registered and its id is not lost.
    UnsubscribeComplete();
    completeListener_ = Sk_Box->state().Complete.Add([this](engine::TrackEntry& entry) {
      // Other animations on this skeleton also raise Complete; only the end of "open" may unlock
      // collecting.
      if (entry.animationName() == "open") Complete(entry);
    });
    // If "open" cannot be played, no completion will arrive, so the box counts as open right away.
    // The same is done below when there is no skeleton.
    if (!Sk_Box->state().SetAnimation(0, "open", false)) {
      UnsubscribeComplete();
      IsOpenBoxSuccess = true;
      IsInputBlock = false;
    }
  } else {
    IsOpenBoxSuccess = true;
    IsInputBlock = false;
  }
  if (list)
    if (TycoonGameListItemContainer* entry = list->GetTreasureboxContainer()) entry->ShowTreasureboxAnimation(true);

  Show(Go_RewardCountObjects, true);
  Show(Go_KeyCountObjects, false);
  // A previous flight may have used up the icon, so one is made again if needed before it is set
  // to show jewels.
  PrepareRewardIcon();
  if (CurrencyEffect* icon = rewardEffect.get()) {
    icon->Initialize();
    icon->Set(CurrencyType::Cash, true, true);
  }
  SetText(Text_RewardCount, "+" + std::to_string(reward));
  SetText(Text_OpenboxBtn, Localization::Get("UI_ReceiveTresureboxBtn"));

  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    // The old layer is saved before it is changed, for Collect to restore. The bar then sits 10
    // below the box's z: a box at -20 puts it at -30.
    pastTopInfoBarZLayer = bar->GetLayer();
    bar->Open({CurrencyType::Cash}, false);
    bar->SetLayer(transform()->position().z - 10);
  }
}

// Scrolls to the stage, selects it in the list and then has the start screen show it, using the
// same index for all three.
void TycoonStart_Treasurebox::LeadToKeyStage(TycoonGameScrollList* list) {
  if (!list) return;
  const int target = list->GetNearToExistKeyStage();
  list->ScrollToItem(target);
  list->OnSelectedStage(target);
  if (OnTycoonGameStartRefresh) OnTycoonGameStartRefresh(target);
}

// Unsubscribes while the event is still being raised, then loops the opened look. From here the
// next press collects.
void TycoonStart_Treasurebox::Complete(engine::TrackEntry& /*entry*/) {
  UnsubscribeComplete();
  if (Sk_Box) Sk_Box->state().SetAnimation(0, "open_idle", true);
  IsOpenBoxSuccess = true;
  IsInputBlock = false;
}

void TycoonStart_Treasurebox::UnsubscribeComplete() {
  // An id of 0 means no listener, which makes repeated calls harmless.
  if (Sk_Box && completeListener_) Sk_Box->state().Complete.Remove(completeListener_);
  completeListener_ = 0;
}

// The listener captures this directly, so it must be removed before the box goes away.
void TycoonStart_Treasurebox::OnDestroy() { UnsubscribeComplete(); }
