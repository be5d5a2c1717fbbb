/*
 * Opening the popup turns one stage record into labels, icons and limits, and at the same time
 * leaves the chosen level, game type and bonus mode in StaticSetting for the game scene.
 * Initialize has to succeed before the buttons mean anything; GameStart then checks the player's
 * energy, locks the popup and hands over to the loading curtain. The goal and limit bubbles share
 * one target and one open flag, so at most one is open. Each open bubble owns a back-key entry
 * above the popup's own, and every way out removes the two in that order.
 */
#include "shop/TycoonGameLiveOpsStart.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/TopInfoBar.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/GameLoadingManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "shop/LiveOpsManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameEndType.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonItemSettingUI.h"
#include "tycoon_screens/TycoonScreenParts.h"
#include "tycoon_screens/TycoonStartPanels.h"

namespace {

namespace parts = tycoon_screen_parts;
constexpr const char* kScreen = "TycoonGameLiveOpsStartUI";

// Accepts null, so a popup that lacks one of its optional parts still opens with the rest.
void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root(kScreen);
  auto* popup = root->AddComponent<TycoonGameLiveOpsStart>();
  engine::Transform* tf = root->transform();
  auto* main = parts::Group(tf, "Go_MainUI", {0, 0, 0});
  popup->Go_MainUI = main;
  engine::Transform* mt = main->transform();
  parts::Sprite(mt, "Ps_Panel", {0, 0, 0}, {"popup_panel"}, {760, 520});
  parts::Sprite(mt, "Ps_TitleBack", {0, 220, -1}, {"title_back_normal"}, {420, 80});
  popup->Text_DayOfLevel = PopupTemplates::Text(mt, "Text_DayOfLevel", {0, 220, -2}, 36, {}, true);
  PopupTemplates::Button(mt, "Btn_Close", {360, 230, -2}, popup, "Exit", "btn_close", {70, 70});
  PopupTemplates::Button(mt, "Btn_Guide", {-330, 140, -2}, popup, "GameGuide", "btn_guide", {80, 80});

  tycoon_start_panels::BuildGoalAndLimits(mt, {0, 70, -1}, popup);

  auto* items = parts::Group(mt, "Go_ItemParent", {-80, -70, -1});
  popup->Item0 = parts::Slot(items->transform(), "Item0", TycoonItemType::NotBreak, -140);
  popup->Item1 = parts::Slot(items->transform(), "Item1", TycoonItemType::DoubleUpgradeCurrency, 0);
  popup->Item2 = parts::Slot(items->transform(), "Item2", TycoonItemType::ImmediatelyCreate, 140);
  tycoon_start_panels::BuildSpecialTreat(mt, {250, -70, -1}, popup);
  // The pointer is used without a check, so BuildSpecialTreat has to run first and set it.
  popup->Go_SpecialTreatBlockInfo->SetActive(false);

  auto* start = PopupTemplates::Button(mt, "Go_StartBtn", {0, -200, -2}, popup, "GameStart", "btn_play", {240, 90});
  popup->Go_StartBtn = start->gameObject();
  PopupTemplates::Text(start->transform(), "Text_Play", {0, 0, -1}, 34, "UI_Play", true);

  // The x values here are only placeholders until PlaceFigures runs at the end of the build. It
  // also writes y and z again, so a change to the height or depth of a figure has to be made there
  // too.
  popup->Sk_Character = parts::Skeleton(tf, "Sk_Character", "TycoonStartHost", {-500, -650, -3});
  popup->Sk_Pet = parts::Skeleton(tf, "Sk_Pet", "TycoonStartPet", {-500, -650, -6});
  popup->PlaceFigures();
  return root;
}
ENGINE_TEMPLATE(TycoonGameLiveOpsStart::TemplatePath, Build);

}  // namespace

// The names are what ties buttons and back keys to methods: the Button calls in Build,
// AddBackKey("Exit") and the bubbles' "ResetGoalInformation" entry all refer to them as text.
// Renaming one means changing it in each of those places, as the compiler can't notice a mismatch.
const engine::HandlerTable& TycoonGameLiveOpsStart::Handlers() const {
  using S = TycoonGameLiveOpsStart;
  static const auto table = engine::MakeHandlers<S>({
      {"GameStart", &S::GameStart},
      {"Exit", &S::Exit},
      {"GameGuide", &S::GameGuide},
      {"ShowInfo_Goal", &S::ShowInfo_Goal},
      {"ShowInfo_LimitStage", &S::ShowInfo_LimitStage},
      {"ShowInfo_LimitCustomer", &S::ShowInfo_LimitCustomer},
      {"ResetGoalInformation", &S::ResetGoalInformation},
      {"SpecialTreatButton", &S::SpecialTreatButton},
      {"ResetTreatBlockInformation", &S::ResetTreatBlockInformation},
  });
  return table;
}

void TycoonGameLiveOpsStart::PlaceFigures() {
  // The figures stand at the screen's left edge whatever its width.
  const float scaleX = transform()->localScale().x;
  // Dividing by the root's scale turns screen pixels into local units, with a scale of 0 treated
  // as 1. At width 1920 and scale 1, half is 960 - 500 = 460, which puts the host at x -638 and
  // the pet at -845. At width 1000 half is 0 and both stand at -500.
  const float half = static_cast<float>(engine::Screen::width) / (scaleX != 0 ? scaleX : 1.0f) * 0.5f - 500.0f;
  if (Sk_Character) Sk_Character->transform()->SetLocalPosition({-0.3f * half - 500, -650, -3});
  if (Sk_Pet) Sk_Pet->transform()->SetLocalPosition({-0.75f * half - 500, -650, -6});
}

// Column value 0 means the record leaves the choice open; other values are one higher than the
// condition, so 1 gives condition 0 and 3 gives condition 2. The caller accepts only 0 to 2 and
// treats the rest as no condition.
int TycoonGameLiveOpsStart::FailCondition(int failColumn, int gameType) {
  if (failColumn != 0) return failColumn - 1;
  // A kept draw wins over a new one, so closing and reopening the popup can't be used to roll for
  // an easier condition. A kept value outside 0 to 2 gives -1 and no new draw.
  if (engine::CheckedPrefs::HasKey(FailTypeKey)) {
    const int kept = engine::CheckedPrefs::GetInt(FailTypeKey, -1);
    return kept >= 0 && kept <= 2 ? kept : -1;
  }
  // Broken and Leave can be drawn in every game type, while Drop joins the choices except in the
  // plants game.
  std::vector<TycoonGameFailType> choices = {TycoonGameFailType::Broken, TycoonGameFailType::Leave};
  if (static_cast<TycoonGameType>(gameType) != TycoonGameType::PlantsGame) choices.push_back(TycoonGameFailType::Drop);
  return static_cast<int>(choices[Utilities::RandomValue(0, static_cast<int>(choices.size()))]);
}

// Both failure exits come before anything is written to the statics or shown, so a false result
// leaves the earlier settings as they were.
bool TycoonGameLiveOpsStart::Initialize(int stageIndex, int stageSubIndex) {
  if (!UserManager::user) return false;
  const auto row = TycoonStageDataLoader::LoadData(stageIndex, stageSubIndex);
  // The highest column read below is 10, so a record needs at least 11 entries; a shorter one is
  // refused here instead of being read past its end.
  if (!row || row->size() < 11) {
    engine::Log::Error(engine::Format("TycoonGameLiveOpsStart: the live-ops level {0}-{1} has no stage record; no popup",
                                      stageIndex + 1, stageSubIndex + 1));
    return false;
  }
  // Text that is not a number counts as 0, which the code below reads as no bonus mode, no time
  // limit or an open fail condition, depending on the column.
  auto column = [&row](int at) { return tycoon_text::ParseInt((*row)[at]).value_or(0); };
  if (Text_DayOfLevel)
    Text_DayOfLevel->SetText(Localization::Get(engine::Format("UI_Challenge{0}", UserManager::user->liveOpsData.SucceedCount + 1)));

  const int gameType = column(2);
  // LoadingStart is given only a scene index and a 0, so the level itself travels in these shared
  // values. They change as soon as the popup opens, not when the player presses start.
  StaticSetting::IsEnterBonusMode = column(10) != 0;
  StaticSetting::EnteredGameType = static_cast<TycoonGameType>(gameType);
  StaticSetting::EnteredStageIndex = stageIndex;
  StaticSetting::EnteredStageSubIndex = stageSubIndex;
  // The booster choices are cleared before the slots are set up further down, so none carries over
  // from an earlier start popup.
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;

  // An empty skin name leaves both figures with the skin they already have.
  const std::string skin = TycoonGameStart::ChapterSkinName(static_cast<TycoonGameType>(gameType), false);
  for (engine::SkeletonAnimation* figure : {Sk_Character, Sk_Pet})
    if (figure && !skin.empty()) figure->SetSkin(skin);

  Show(Go_GoalandLimitParent, true);
  const int goal = column(6);
  const int goalFrame = TycoonGameStart::GoalIconFrame(column(5), goal);
  // A negative frame means no goal icon was found for this record; the icon and both goal texts
  // then keep what they had. The frame also picks the text, so frame 2 reads UI_TycoonInfo_Goal2.
  if (goalFrame >= 0) {
    if (Ps_Icon_Goal) Ps_Icon_Goal->SetFrame(goalFrame);
    if (Text_Goals) Text_Goals->SetText(Localization::Get("UI_TycoonInfo_Goal" + std::to_string(goalFrame)));
    if (Text_ClearValue) Text_ClearValue->SetText(std::to_string(goal));
  }

  Show(Go_Limit_Normal, true);
  Show(Go_Limit_Stage, true);
  // The stage counts as timed only if its end type is Time and its limit is above 0; a Time stage
  // with a limit of 0 is shown with the other icon and text.
  const bool byTime = static_cast<TycoonGameEndType>(column(3)) == TycoonGameEndType::Time && column(4) > 0;
  if (Ps_Limit_Stage) Ps_Limit_Stage->SetFrame(byTime ? 0 : 1);
  if (Text_Limit_Stage) Text_Limit_Stage->SetText(Localization::Get(byTime ? "UI_TycoonInfo_LimitStage0" : "UI_TycoonInfo_LimitStage1"));

  const int fail = FailCondition(column(7), gameType);
  if (fail >= 0 && fail <= 2) {
    // The fail condition's text index differs from its frame for Drop and Broken.
    static constexpr int textIndex[] = {0, 2, 1};
    Show(Go_Limit_Customer, true);
    if (Ps_Limit_Customer) Ps_Limit_Customer->SetFrame(fail);
    if (Text_Limit_Customer)
      Text_Limit_Customer->SetText(Localization::Get(engine::Format("UI_TycoonInfo_LimitAction{0}", textIndex[fail])));
    // A condition that came from the record is stored as well, replacing any kept draw, so the
    // stored value always matches the limit shown here. The layout is 2 with this limit and 1
    // without it.
    engine::CheckedPrefs::SetInt(FailTypeKey, fail);
    SetGoalUIPosition(2);
  } else {
    SetGoalUIPosition(1);
  }

  // The bubbles start at zero width and height, since ShowGoalInformation opens them by growing
  // the scale to 1.
  for (engine::GameObject* bubble : {Go_Goals_Info, Go_Limit_Stage_Info, Go_Limit_Customer_Info})
    if (bubble) bubble->transform()->SetLocalScale({0, 0, 1});
  if (Text_SpecialTreatBlockInfo) Text_SpecialTreatBlockInfo->SetText(engine::Format(Localization::Get("UI_UnlockToLevel"), 19));
  if (Go_SpecialTreatBlockInfo) {
    Go_SpecialTreatBlockInfo->transform()->SetLocalScale({0, 0, 1});
    Go_SpecialTreatBlockInfo->SetActive(false);
  }

  for (TycoonItemSettingUI* slot : {Item0, Item1, Item2})
    if (parts::Bound(slot, kScreen, "Item")) slot->Set(true);
  Show(Go_SpecialTreatBtn, true);
  const int treats = UserManager::GetTycoonItemCount(TycoonItemType::CureAll);
  // The plus icon and the count take turns: with 0 treats only the plus shows, with 1 or more only
  // the number.
  Show(Go_SpecialTreatPlusIcon, treats == 0);
  Show(Go_SpecialTreatCount, treats > 0);
  if (Text_SpecialTreatCount) Text_SpecialTreatCount->SetText(std::to_string(treats));
  if (Ps_SpecialTreatIcon) Ps_SpecialTreatIcon->material().SetFloat("_EffectAmount", 0);

  AddBackKey("Exit");
  OpenPopup(true, true, Go_MainUI);

  // The guide opens by itself until its callback has stored a 1 under the guide key. Without a
  // LiveOpsManager nothing is stored, so it is tried again the next time the popup opens.
  if (engine::Prefs::GetInt(LiveOpsManager::GuideKey(LiveOpsGuideType::Start), 0) <= 0)
    if (LiveOpsManager* board = LiveOpsManager::Instance()) {
      const engine::Vec3 at = Go_StartBtn ? Go_StartBtn->transform()->position() : engine::Vec3{};
      board->ShowGuide(LiveOpsGuideType::Start,
                       [] { engine::Prefs::SetInt(LiveOpsManager::GuideKey(LiveOpsGuideType::Start), 1); }, {at});
    }
  return true;
}

void TycoonGameLiveOpsStart::SetGoalUIPosition(int layout) { tycoon_start_panels::SetGoalUIPosition(this, layout); }

void TycoonGameLiveOpsStart::GameStart() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (IsGameStart) return;
  const User* user = UserManager::user.get();
  // Having no energy matters only when unlimited energy is not running. This exit comes before
  // IsGameStart is set, so the button still works once the player has refilled.
  if (!user || (user->gamePlayCurrency <= 0 && !user->IsInfinityGameplayCurrency())) {
    PopupAdministrator::CreateEnergyPopup({0, 0, transform()->position().z - 50});
    return;
  }
  // From here on a second press, Exit and the opening of bubbles are ignored, which keeps the
  // popup from closing or loading twice while the curtain comes down.
  IsGameStart = true;
  // An open bubble's entry sits above the popup's own.
  if (IsOpenItemInfoUI) ResetGoalInformation();
  RemoveBackKey();
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  if (GameLoadingManager* loading = GameLoadingManager::Instance()) {
    // Set before the loading begins, so the flag is in place for whatever the loading starts.
    StaticSetting::IsEnterLiveOpsToGame = true;
    loading->LoadingStart(TycoonCV::GameSceneIndex(), 0);
  }
}

void TycoonGameLiveOpsStart::Exit() {
  if (IsGameStart) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void TycoonGameLiveOpsStart::GameGuide() {
  LiveOpsManager* board = LiveOpsManager::Instance();
  if (!board) return;
  const engine::Vec3 at = Go_StartBtn ? Go_StartBtn->transform()->position() : engine::Vec3{};
  // Replays the guide on request. The null callback leaves the stored guide key untouched, unlike
  // the automatic showing in Initialize.
  board->ShowGuide(LiveOpsGuideType::Start, nullptr, {at});
}

// Closes the current bubble and is also what the back key calls. The flag is checked before the
// back entry is removed, so calling this with the bubble already closed doesn't take away the
// popup's own entry. The target is kept, because ToggleInfo still compares against it afterwards.
void TycoonGameLiveOpsStart::ResetGoalInformation() {
  if (!Go_GoalInfoTarget) return;
  if (IsOpenItemInfoUI) {
    IsOpenItemInfoUI = false;
    if (BackButtonManager* backKey = BackButtonManager::Instance()) backKey->Remove(1);
  }
  // A bubble may still be growing when it is closed; the running tween is ended first so the two
  // don't pull the same scale in opposite directions.
  engine::Tweens::Kill(Go_GoalInfoTarget->transform());
  engine::Tweens::Scale(Go_GoalInfoTarget->transform(), {0, 0, 1}, 0.1f);
}

void TycoonGameLiveOpsStart::ShowGoalInformation() {
  if (IsGameStart) return;
  FrequencyFunction::OneShotAudio("Sounds/click_tap");
  if (!Go_GoalInfoTarget) return;
  Go_GoalInfoTarget->SetActive(true);
  // The back entry is added only on the change from closed to open, which keeps one entry per open
  // bubble and matches the single removal on closing.
  if (!IsOpenItemInfoUI) {
    IsOpenItemInfoUI = true;
    if (BackButtonManager* backKey = BackButtonManager::Instance()) backKey->Add(this, "ResetGoalInformation");
  }
  engine::Tweens::Kill(Go_GoalInfoTarget->transform());
  engine::Tweens::Scale(Go_GoalInfoTarget->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
}

// With the goal bubble open, pressing a limit closes the goal, moves the target and opens the
// limit; pressing that limit again closes it and clears the target. The old bubble must be closed
// before the target changes, since ResetGoalInformation works on whatever the target is at that
// moment.
void TycoonGameLiveOpsStart::ToggleInfo(engine::GameObject* bubble) {
  if (!bubble) return;
  ResetGoalInformation();
  if (Go_GoalInfoTarget == bubble) {
    Go_GoalInfoTarget = nullptr;
    return;
  }
  Go_GoalInfoTarget = bubble;
  ShowGoalInformation();
}

void TycoonGameLiveOpsStart::ShowInfo_Goal() { ToggleInfo(Go_Goals_Info); }
void TycoonGameLiveOpsStart::ShowInfo_LimitStage() { ToggleInfo(Go_Limit_Stage_Info); }
void TycoonGameLiveOpsStart::ShowInfo_LimitCustomer() { ToggleInfo(Go_Limit_Customer_Info); }

void TycoonGameLiveOpsStart::SpecialTreatButton() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The purchase popup may outlive this one, so the answer goes through a Ref and is ignored if
  // this popup is gone or nothing was bought.
  engine::Ref<TycoonGameLiveOpsStart> self(this);
  PopupAdministrator::CreatePopupTycoonItemPurchase(TycoonItemType::CureAll, [self](bool bought) {
    TycoonGameLiveOpsStart* popup = self.get();
    if (!popup || !bought) return;
    Show(popup->Go_SpecialTreatPlusIcon, false);
    Show(popup->Go_SpecialTreatCount, true);
    if (popup->Text_SpecialTreatCount)
      popup->Text_SpecialTreatCount->SetText(std::to_string(UserManager::GetTycoonItemCount(TycoonItemType::CureAll)));
  }, {0, 0, transform()->position().z - 50});
}

void TycoonGameLiveOpsStart::ResetTreatBlockInformation() {
  if (TycoonLockBubble::IsShown(Go_SpecialTreatBlockInfo)) TycoonLockBubble::Close(Go_SpecialTreatBlockInfo);
}

void TycoonGameLiveOpsStart::DieListener() {
  // An open bubble holds the entry above the popup's own; it goes first, so none is left for a
  // popup that no longer exists.
  if (IsOpenItemInfoUI) {
    IsOpenItemInfoUI = false;
    if (BackButtonManager* backKey = BackButtonManager::Instance()) backKey->Remove(1);
  }
  RemoveBackKeyAndDestroy();
}
