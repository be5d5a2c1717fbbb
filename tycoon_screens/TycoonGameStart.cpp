/*
 * Builds the stage start screen and drives it from opening to launch or exit. Initialize opens it
 * on a stage and InitToTresurebox on the treasure box; Refresh and RefreshToTresurebox then swap
 * the two views. Refresh reads the stage record, copies the stage's identity into StaticSetting
 * and sets up every part of the view from it. GameStart checks that play is possible and starts
 * loading the game scene. MyStageIndex, IsPlayableStage and IsGameStart link these steps: they
 * suppress repeated refreshes, bar finished or unreadable stages, and lock the screen once loading
 * begins.
 */
#include "tycoon_screens/TycoonGameStart.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/GameLoadingManager.h"
#include "shell/Localization.h"
#include "shell/ObjectPunchScale.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameEndType.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart_Medal.h"
#include "tycoon_screens/TycoonGameStart_MedalProgress.h"
#include "tycoon_screens/TycoonItemSettingUI.h"
#include "tycoon_screens/TycoonScreenParts.h"
#include "tycoon_screens/TycoonStartPanels.h"
#include "tycoon_screens/TycoonStart_Treasurebox.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

namespace parts = tycoon_screen_parts;
// Names the root object and is also handed to parts::Bound with the name of each part it checks.
constexpr const char* kScreen = "TycoonGameStartUI";

// The columns of a stage record this screen reads.
struct StageRecord {
  int stageNumber = 0;
  int subNumber = 1;
  int gameType = 0;
  int endType = 0;
  int limit = 0;
  int mode = 0;
  int goal = 0;
  // One-based: 1 to 3 pick a fail condition and other values mean none. Refresh subtracts 1 to get
  // the icon frame.
  int failColumn = 0;
  bool hard = false;
  bool bonus = false;
};

// A missing record or one with fewer than 12 columns gives nothing, while a single cell that is
// not a number reads as 0. Column 8 is not read here, and column 11 is used by the stage list for
// its key mark.
std::optional<StageRecord> ReadRecord(int stageIndex, int subIndex) {
  const auto row = TycoonStageDataLoader::LoadData(stageIndex, subIndex);
  if (!row || row->size() < 12) return std::nullopt;
  auto at = [&row](int column) { return tycoon_text::ParseInt((*row)[column]).value_or(0); };
  StageRecord record;
  record.stageNumber = at(0);
  record.subNumber = at(1);
  record.gameType = at(2);
  record.endType = at(3);
  record.limit = at(4);
  record.mode = at(5);
  record.goal = at(6);
  record.failColumn = at(7);
  record.hard = at(9) != 0;
  record.bonus = at(10) != 0;
  return record;
}

// Accepts null, so callers can pass optional parts without checking them first.
void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Writes exactly 1 or 0. SpecialTreatButton later reads the same material value back to tell
// whether its icon is grey.
void Grey(engine::ui::PackedSprite* sprite, bool grey) {
  if (sprite) sprite->material().SetFloat("_EffectAmount", grey ? 1.0f : 0.0f);
}

// Index 0, 1 and 2 land at x = -160, 0 and 160. The four reward icons share one position, so they
// would overlap if more than one were shown.
TycoonGameStart_Medal* Medal(engine::Transform* parent, int index) {
  auto* sprite = parts::Sprite(parent, "Medal" + std::to_string(index), {-160.0f + 160.0f * index, 0, -1},
                               {"medal_normal", "medal_bonus"}, {90, 90});
  auto* medal = sprite->gameObject()->AddComponent<TycoonGameStart_Medal>();
  engine::Transform* tf = sprite->transform();
  medal->Go_CashCurrency = parts::Sprite(tf, "Go_CashCurrency", {0, -55, -1}, {"icon_cash"}, {36, 36})->gameObject();
  medal->Go_Key = parts::Sprite(tf, "Go_Key", {0, -55, -1}, {"icon_key"}, {36, 36})->gameObject();
  medal->Go_StoryCurrency = parts::Sprite(tf, "Go_StoryCurrency", {0, -55, -1}, {"icon_star"}, {36, 36})->gameObject();
  medal->Go_Candy = parts::Sprite(tf, "Go_Candy", {0, -55, -1}, {"icon_candy"}, {36, 36})->gameObject();
  return medal;
}

// Assembles the object tree and stores the parts in the screen's fields, which the other methods
// work through. The handler names given to the buttons must appear in the table returned by
// Handlers.
engine::GameObject* Build() {
  auto* root = PopupTemplates::NewRoot(kScreen);
  auto* screen = root->AddComponent<TycoonGameStart>();
  engine::Transform* tf = root->transform();
  auto* block = parts::Group(tf, "Btn_Block", {0, 0, 5});
  screen->Btn_Block = block->AddComponent<engine::ui::PackedSprite>("popup_backblack", engine::Vec2{2560, 1440});

  auto* start = parts::Group(tf, "Go_StartObjects", {0, 0, 0});
  screen->Go_StartObjects = start;
  engine::Transform* st = start->transform();
  parts::Sprite(st, "Ps_Panel", {0, 0, 0}, {"popup_panel"}, {760, 560});
  // The order normal, hard, bonus matches the levels 0, 1 and 2 that Refresh passes to
  // back.SetLevel.
  screen->back.Ps_TitleBack = parts::Sprite(st, "Ps_TitleBack", {0, 240, -1},
                                            {"title_back_normal", "title_back_hard", "title_back_bonus"}, {420, 80});
  screen->back.Ps_Back = parts::Sprite(st, "Ps_Back", {0, 0, 0.5f}, {"back_normal", "back_hard", "back_bonus"}, {760, 560});
  screen->back.Text_Hard = PopupTemplates::Text(st, "Text_Hard", {-260, 240, -2}, 24, {}, true);
  screen->Text_Title = PopupTemplates::Text(st, "Text_Title", {0, 240, -2}, 36, {}, true);
  PopupTemplates::Button(st, "Btn_Close", {360, 250, -2}, screen, "Exit", "btn_close", {70, 70});

  auto* progress = parts::Group(st, "Go_MedalProgress", {0, 140, -1});
  screen->medalProgress = progress->AddComponent<TycoonGameStart_MedalProgress>();
  screen->medalProgress->Ps_Gage_left = parts::Sprite(progress->transform(), "Ps_Gage_left", {-80, 0, 0},
                                                      {"gage_off", "gage_on"}, {100, 16});
  screen->medalProgress->Ps_Gage_right = parts::Sprite(progress->transform(), "Ps_Gage_right", {80, 0, 0},
                                                       {"gage_off", "gage_on"}, {100, 16});
  for (int i = 0; i < 3; ++i) screen->medalProgress->medals[i] = Medal(progress->transform(), i);

  tycoon_start_panels::BuildGoalAndLimits(st, {0, 30, -1}, screen);
  screen->Go_BonusModeImage = parts::Sprite(st, "Go_BonusModeImage", {0, 60, -1}, {"bonus_mode"}, {500, 200})->gameObject();

  auto* items = parts::Group(st, "Go_ItemParent", {-80, -110, -1});
  screen->Go_ItemParent = items;
  screen->Item0 = parts::Slot(items->transform(), "Item0", TycoonItemType::NotBreak, -140);
  screen->Item1 = parts::Slot(items->transform(), "Item1", TycoonItemType::DoubleUpgradeCurrency, 0);
  screen->Item2 = parts::Slot(items->transform(), "Item2", TycoonItemType::ImmediatelyCreate, 140);
  // The advice pulses act on the whole slots, since these targets are the slots' own transforms.
  screen->Tf_Item0EFfect = screen->Item0->transform();
  screen->Tf_Item1EFfect = screen->Item1->transform();
  screen->Tf_Item2EFfect = screen->Item2->transform();

  tycoon_start_panels::BuildSpecialTreat(st, {250, -110, -1}, screen);

  auto* upgrade = PopupTemplates::Button(st, "Tf_UpgradeBtn", {-223, -220, -2}, screen, "GameUpgrade", "btn_upgrade", {200, 80});
  // Frame 0 is the plain button and frame 1 the warning look; SetRecommandUpgrade and
  // OpenGameUpgrade select them by these numbers.
  parts::Frames(upgrade, {"btn_upgrade", "btn_upgrade_warning"});
  screen->Tf_UpgradeBtn = upgrade->transform();
  screen->Ps_UpgradeBtnBack = upgrade;
  // The alert and warning badges occupy the same spot, and SetRecommandUpgrade shows at most one
  // of them.
  screen->Go_UpgradeAlert = parts::Sprite(upgrade->transform(), "Go_UpgradeAlert", {85, 30, -1}, {"badge_alert"}, {36, 36})->gameObject();
  screen->Go_UpgradeWarning =
      parts::Sprite(upgrade->transform(), "Go_UpgradeWarning", {85, 30, -1}, {"badge_warning"}, {36, 36})->gameObject();
  PopupTemplates::Text(upgrade->transform(), "Text_Upgrade", {0, 0, -1}, 30, "UI_Upgrade", true);
  // The play button stands in its own row, moved only in x.
  auto* playRow = parts::Group(st, "Go_PlayRow", {0, -220, 0});
  auto* play = PopupTemplates::Button(playRow->transform(), "Tf_GameStartBtn", {0, 0, -2}, screen, "GameStart", "btn_play", {240, 90});
  screen->Tf_GameStartBtn = play->transform();
  PopupTemplates::Text(play->transform(), "Text_Play", {0, 0, -1}, 34, "UI_Play", true);
  auto* section = PopupTemplates::Button(st, "Go_SelectSectionBtn", {-330, 160, -2}, screen, "ShowSelectSection", "btn_section", {80, 80});
  screen->Go_SelectSectionBtn = section->gameObject();
  screen->Go_SelectSectionAlert =
      parts::Sprite(section->transform(), "Go_SelectSectionAlert", {30, 30, -1}, {"badge_alert"}, {30, 30})->gameObject();
  screen->Go_GuideBtn = PopupTemplates::Button(st, "Go_GuideBtn", {-330, 60, -2}, screen, "ShowGameGuide", "btn_guide", {80, 80})
                            ->gameObject();

  screen->Sk_GarlandLeft = parts::Skeleton(st, "Sk_GarlandLeft", "TycoonStartGarland", {-300, 250, -1});
  screen->Sk_GarlandRight = parts::Skeleton(st, "Sk_GarlandRight", "TycoonStartGarland", {300, 250, -1});

  screen->TresureboxPopup = TycoonStart_Treasurebox::Build(tf);

  auto* list = parts::Group(tf, "gameList", {570, 0, -3});
  // TycoonGameScrollList looks for this component on its own object, so both have to be added to
  // the same group.
  list->AddComponent<engine::ui::ScrollList>();
  screen->gameList = list->AddComponent<TycoonGameScrollList>();
  screen->Sk_Character = parts::Skeleton(tf, "Sk_Character", "TycoonStartHost", {-542, -650, -3});
  screen->Sk_Pet = parts::Skeleton(tf, "Sk_Pet", "TycoonStartPet", {-605, -650, -6});
  // Replaces the fixed positions given to the list, the character and the pet above with ones that
  // fit the actual screen width.
  screen->Layout();
  return root;
}
// Registers Build under the template path, so the screen can be created from that path.
ENGINE_TEMPLATE(TycoonGameStart::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& TycoonGameStart::Handlers() const {
  using S = TycoonGameStart;
  // Buttons and back-key entries reach these methods by text. A changed name here must also be
  // changed wherever it is passed, such as "Exit" in Build, Initialize and InitToTresurebox.
  static const auto table = engine::MakeHandlers<S>({
      {"GameStart", &S::GameStart},
      {"GameUpgrade", &S::GameUpgrade},
      {"Exit", &S::Exit},
      {"ShowInfo_Goal", &S::ShowInfo_Goal},
      {"ShowInfo_LimitStage", &S::ShowInfo_LimitStage},
      {"ShowInfo_LimitCustomer", &S::ShowInfo_LimitCustomer},
      {"CloseGoalInfo", &S::CloseGoalInfo},
      {"ShowGameGuide", &S::ShowGameGuide},
      {"ShowSelectSection", &S::ShowSelectSection},
      {"SpecialTreatButton", &S::SpecialTreatButton},
      {"GameUpgradeTuto", &S::GameUpgradeTuto},
      {"TutoUpgrade1", &S::TutoUpgrade1},
      {"TutoUpgrade2", &S::TutoUpgrade2},
      {"TutoUpgradeExit", &S::TutoUpgradeExit},
      {"TutoItemUseNotBroken", &S::TutoItemUseNotBroken},
      {"TutoItemUseDoubleCoin", &S::TutoItemUseDoubleCoin},
      {"TutoItemUseImmCreate", &S::TutoItemUseImmCreate},
  });
  return table;
}

// The result serves twice: as the icon frame and as the number at the end of the goal text's key.
// A relay stage with goal 5 gives frame 1 and "UI_TycoonInfo_Goal1". A goal below 1 or an unlisted
// mode gives -1, for which Refresh hides the goal block.
int TycoonGameStart::GoalIconFrame(int mode, int goal) {
  if (goal < 1) return -1;
  switch (static_cast<TycoonGameMode>(mode)) {
    case TycoonGameMode::ScoreMode:
      return 0;
    case TycoonGameMode::RelayMode:
      return 1;
    case TycoonGameMode::LikeMode:
      return 2;
  }
  return -1;
}

// Bonus mode overrides the game type. An empty name tells Refresh to leave the skeletons in the
// skin they already wear.
std::string TycoonGameStart::ChapterSkinName(TycoonGameType type, bool bonusMode) {
  if (bonusMode) return "BONUS";
  switch (type) {
    case TycoonGameType::FixGame:
      return "03";
    case TycoonGameType::CookGame:
      return "02";
    case TycoonGameType::PlantsGame:
      return "04";
    case TycoonGameType::DessertGame:
      return "05";
    case TycoonGameType::SeafoodGame:
      return "06";
    case TycoonGameType::GardenPartyGame:
      return "07";
    default:
      return "";
  }
}

// Stores the same four session values as Refresh, but touches no part of the screen. If the record
// cannot be read, it returns false and the earlier values stay.
bool TycoonGameStart::WriteSessionFields(int stageIndex, int subIndex) {
  const auto record = ReadRecord(stageIndex, subIndex);
  if (!record) return false;
  StaticSetting::IsEnterBonusMode = record->bonus;
  StaticSetting::EnteredGameType = static_cast<TycoonGameType>(record->gameType);
  StaticSetting::EnteredStageIndex = stageIndex;
  // Records count steps from 1, the session from 0.
  StaticSetting::EnteredStageSubIndex = record->subNumber - 1;
  return true;
}

void TycoonGameStart::Layout() {
  const float scaleX = transform()->localScale().x;
  // e is how far half the screen width, in local units, exceeds 500. A width of 1280 at scale 1
  // gives 640 - 500 = 140, which puts the list at 570, the character at -542 and the pet at -605,
  // the positions written in Build. Wider screens push all three outward by different shares of e.
  const float e = 0.5f * static_cast<float>(engine::Screen::width) / (scaleX != 0 ? scaleX : 1.0f) - 500.0f;
  if (gameList) gameList->transform()->SetLocalPosition({0.5f * e + 500, 0, -3});
  if (Sk_Character) Sk_Character->transform()->SetLocalPosition({-0.3f * e - 500, -650, -3});
  if (Sk_Pet) Sk_Pet->transform()->SetLocalPosition({-0.75f * e - 500, -650, -6});
}

void TycoonGameStart::TintAndHookTreasureBox() {
  // Depends on IsResultScene, so Initialize sets that flag before calling this. On the result
  // scene the backdrop is fully transparent.
  if (Btn_Block) Btn_Block->SetColor({0, 0, 0, IsResultScene ? 0.0f : 0.75f});
  if (TresureboxPopup) {
    // The callback holds a checked reference instead of a bare this, so a call after the screen is
    // gone does nothing.
    engine::Ref<TycoonGameStart> self(this);
    TresureboxPopup->OnTycoonGameStartRefresh = [self](int stage) {
      if (self) self->Refresh(stage);
    };
  }
}

// The stage view is filled first, then the list. On the result scene the list is switched off and
// not built at all.
void TycoonGameStart::Initialize(int stageIndex, bool isResultScene) {
  IsResultScene = isResultScene;
  TintAndHookTreasureBox();
  Refresh(stageIndex);
  if (isResultScene) {
    if (gameList) gameList->gameObject()->SetActive(false);
  } else if (gameList) {
    gameList->Initialize(stageIndex, false);
  }
  // From current stage index 20 on, a player who has not cleared tutorial 11 is taken straight to
  // the treasure box, replacing the stage view that was just filled.
  if (UserManager::CurStageIndex() > 19 && !UserManager::IsClearedTutorial(11)) {
    if (gameList) gameList->ScrollToItem(-1);
    RefreshToTresurebox(-1);
  }
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_startpopup");
  AddBackKey("Exit");
  // Has to follow Refresh, which writes the bonus flag of the stage on show.
  if (StaticSetting::IsEnterBonusMode) FrequencyFunction::OneShotAudio("Sounds/popup_specialsale");
}

// Opens on the player's own section without calling Refresh, so the first-refresh tutorials wait
// until a stage is picked.
void TycoonGameStart::InitToTresurebox(int selectedStageIndex) {
  TintAndHookTreasureBox();
  const int section = UserManager::user ? UserManager::user->sectionLevel : 0;
  const int last = TycoonCV::GetMySectionOfLastLevelIndex(TycoonCV::GetMySectionOfFirstLevelIndex(section), section);
  // The section is passed explicitly because the list takes up its own section only in the next
  // step.
  RefreshToTresurebox(section);
  // The stage is capped at the section's last one: with a last index of 29, a selected index of 30
  // becomes 29, which keeps the list in this section.
  if (gameList) gameList->Initialize(std::min(last, selectedStageIndex), true);
  AddBackKey("Exit");
}

// Asking for the stage already shown does nothing, so item choices and open parts survive a
// repeated tap. For another stage the whole view is set again, because parts hidden by a bonus or
// unreadable stage must come back.
void TycoonGameStart::Refresh(int stageIndex) {
  if (stageIndex == MyStageIndex) return;
  MyStageIndex = stageIndex;
  SetSectionButton(!IsResultScene);
  // Item choices belong to one stage and are dropped when another is shown.
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;

  // A stage with its three medals has no fourth step: it shows its third step's record, all medals
  // earned, and cannot be played again from here.
  const int medals = UserManager::GetStageSubIndex(stageIndex);
  const auto record = ReadRecord(stageIndex, std::min(medals, 2));
  IsPlayableStage = record.has_value() && medals < 3;
  Show(Go_StartObjects, true);
  if (TresureboxPopup) TresureboxPopup->gameObject()->SetActive(false);
  // The grey look is only a sign; GameStart itself tests IsPlayableStage before launching.
  if (Tf_GameStartBtn) Grey(Tf_GameStartBtn->gameObject()->GetComponent<engine::ui::PackedSprite>(), !IsPlayableStage);
  // An unreadable stage gets an empty view with no pulses and no upgrade button. The early return
  // leaves the StaticSetting values of the previous stage in place and IsFirstRefreshComplete
  // untouched, so the opening tutorials wait for a readable stage.
  if (!record) {
    engine::Log::Warning("TycoonGameStart: stage " + std::to_string(stageIndex + 1) + "-" + std::to_string(medals + 1) +
                         " cannot be read; the stage view stays empty");
    IsHardMode = false;
    for (engine::GameObject* part : {Go_GoalandLimitParent, Go_ItemParent, Go_BonusModeImage, Go_GuideBtn,
                                     Go_SpecialTreatBtn, medalProgress ? medalProgress->gameObject() : nullptr})
      Show(part, false);
    if (Text_Title) Text_Title->SetText("");
    for (const char* tag : {"item0", "item1", "item2", "upgrade"}) SetActivePunchScale(tag, nullptr, false);
    SetPlayButton(false);
    OpenPopup(true, true, Go_StartObjects);
    return;
  }

  const bool bonus = record->bonus;
  // Must be set before SetRecommandUpgrade below, which reads this flag to skip bonus stages.
  StaticSetting::IsEnterBonusMode = bonus;
  StaticSetting::EnteredGameType = static_cast<TycoonGameType>(record->gameType);
  StaticSetting::EnteredStageIndex = stageIndex;
  StaticSetting::EnteredStageSubIndex = record->subNumber - 1;

  RefreshSpecialTreat(bonus);
  IsHardMode = record->hard;
  // Bonus takes precedence over hard when a record has both flags.
  back.SetLevel(bonus ? 2 : (record->hard ? 1 : 0));
  SetRecommandUpgrade(stageIndex);

  if (IsResultScene) {
    if (Sk_Character) Sk_Character->gameObject()->SetActive(false);
    if (Sk_Pet) Sk_Pet->gameObject()->SetActive(false);
  } else {
    const std::string skin = ChapterSkinName(static_cast<TycoonGameType>(record->gameType), bonus);
    for (engine::SkeletonAnimation* skeleton : {Sk_Character, Sk_Pet}) {
      if (!skeleton) continue;
      skeleton->gameObject()->SetActive(true);
      if (!skin.empty()) skeleton->SetSkin(skin);
    }
  }
  for (engine::SkeletonAnimation* garland : {Sk_GarlandLeft, Sk_GarlandRight})
    if (garland) garland->state().SetAnimation(0, bonus ? "on" : "off", false);

  // A bonus stage has its own picture in place of medals, goal, limits, guide and items; the other
  // branch shows all of these again.
  if (bonus) {
    if (Text_Title) Text_Title->SetText(Localization::Get("UI_BonusModeTitle"));
    Show(medalProgress ? medalProgress->gameObject() : nullptr, false);
    Show(Go_ItemParent, false);
    Show(Go_GuideBtn, false);
    Show(Go_GoalandLimitParent, false);
    Show(Go_BonusModeImage, true);
    for (const char* tag : {"item0", "item1", "item2"}) SetActivePunchScale(tag, nullptr, false);
  } else {
    if (parts::Bound(Text_Title, kScreen, "Text_Title"))
      Text_Title->SetText(engine::Format(Localization::Get("TycoonGameStageSubNumber"), record->stageNumber, record->subNumber));
    if (parts::Bound(medalProgress, kScreen, "medalProgress")) {
      medalProgress->gameObject()->SetActive(true);
      medalProgress->Set(stageIndex);
    }
    Show(Go_GuideBtn, true);
    Show(Go_GoalandLimitParent, true);

    const int goalFrame = GoalIconFrame(record->mode, record->goal);
    if (goalFrame >= 0 && parts::Bound(Go_Goals, kScreen, "Go_Goals")) {
      if (Ps_Icon_Goal) Ps_Icon_Goal->SetFrame(goalFrame);
      if (Text_Goals) Text_Goals->SetText(Localization::Get("UI_TycoonInfo_Goal" + std::to_string(goalFrame)));
      if (Text_ClearValue) Text_ClearValue->SetText(std::to_string(record->goal));
    }

    Show(Go_Limit_Normal, true);
    Show(Go_Limit_Stage, true);
    // A stage counts as limited by customers if its end type is not Time, or if it is Time but the
    // limit is below 1. Time with a limit of 60 selects icon and text 0; Time with a limit of 0
    // selects 1.
    const bool byCustomers = static_cast<TycoonGameEndType>(record->endType) != TycoonGameEndType::Time || record->limit < 1;
    if (Ps_Limit_Stage) Ps_Limit_Stage->SetFrame(byCustomers ? 1 : 0);
    if (Text_Limit_Stage) Text_Limit_Stage->SetText(Localization::Get(byCustomers ? "UI_TycoonInfo_LimitStage1" : "UI_TycoonInfo_LimitStage0"));

    // The fail condition's text index differs from its frame for Drop and Broken.
    const int fail = record->failColumn - 1;
    if (fail >= 0 && fail <= 2) {
      // A fail column of 2 gives frame 1 and the text "UI_TycoonInfo_LimitAction2"; a column of 3
      // gives frame 2 and "UI_TycoonInfo_LimitAction1".
      static constexpr int textIndex[] = {0, 2, 1};
      Show(Go_Limit_Customer, true);
      if (Ps_Limit_Customer) Ps_Limit_Customer->SetFrame(fail);
      if (Text_Limit_Customer)
        Text_Limit_Customer->SetText(Localization::Get(engine::Format("UI_TycoonInfo_LimitAction{0}", textIndex[fail])));
      SetGoalUIPosition(2);
    } else {
      SetGoalUIPosition(1);
    }
    // Placed after the position table, which shows the goal block in every case.
    if (goalFrame < 0) Show(Go_Goals, false);

    // Bubbles are collapsed to zero width and height, the size from which ToggleInfo grows them.
    for (engine::GameObject* bubble : {Go_Goals_Info, Go_Limit_Stage_Info, Go_Limit_Customer_Info})
      if (bubble) bubble->transform()->SetLocalScale({0, 0, 1});
    if (Text_SpecialTreatBlockInfo)
      Text_SpecialTreatBlockInfo->SetText(engine::Format(Localization::Get("UI_UnlockToLevel"), 19));
    if (Go_SpecialTreatBlockInfo) {
      Go_SpecialTreatBlockInfo->transform()->SetLocalScale({0, 0, 1});
      Go_SpecialTreatBlockInfo->SetActive(false);
    }

    Show(Go_BonusModeImage, false);
    Show(Go_ItemParent, true);
    if (parts::Bound(Item0, kScreen, "Item0")) Item0->Set(TycoonCV::IsValidUseItem(TycoonItemType::NotBreak));
    if (parts::Bound(Item1, kScreen, "Item1")) Item1->Set(TycoonCV::IsValidUseItem(TycoonItemType::DoubleUpgradeCurrency));
    if (parts::Bound(Item2, kScreen, "Item2")) Item2->Set(TycoonCV::IsValidUseItem(TycoonItemType::ImmediatelyCreate));
    // On a hard stage the slots of usable items pulse as advice; on other stages the same calls
    // switch the pulses off.
    SetActivePunchScale("item0", Tf_Item0EFfect, IsHardMode && TycoonCV::IsValidUseItem(TycoonItemType::NotBreak));
    SetActivePunchScale("item1", Tf_Item1EFfect,
                        IsHardMode && TycoonCV::IsValidUseItem(TycoonItemType::DoubleUpgradeCurrency));
    SetActivePunchScale("item2", Tf_Item2EFfect, IsHardMode && TycoonCV::IsValidUseItem(TycoonItemType::ImmediatelyCreate));
  }

  // The upgrade button stays away on bonus stages and until the player's current stage index
  // reaches 3.
  SetPlayButton(!bonus && UserManager::CurStageIndex() >= 3);
  OpenPopup(true, !bonus, Go_StartObjects);

  // Tutorials come last, once the view is filled. On the first readable stage the item tutorial
  // gets its turn only if the upgrade tutorial returns false; later stages offer the replay
  // tutorial instead.
  if (!IsFirstRefreshComplete) {
    IsFirstRefreshComplete = true;
    if (!PlayUpgradeTutorial()) PlayItemTutorial();
  } else {
    LevelReplayTutorial();
  }
}

// With the upgrade button at x = -223, the play button moves to 223 to mirror it; alone, it stands
// in the centre.
void TycoonGameStart::SetPlayButton(bool withUpgrade) {
  if (Tf_UpgradeBtn) Tf_UpgradeBtn->gameObject()->SetActive(withUpgrade);
  if (Tf_GameStartBtn) Tf_GameStartBtn->SetLocalPosition({withUpgrade ? 223.0f : 0.0f, 0, -2});
}

// An unlocked treat shows either a plus sign, with none owned, or the count, with at least one. A
// locked treat is grey and shows neither.
void TycoonGameStart::RefreshSpecialTreat(bool bonusMode) {
  if (!parts::Bound(Go_SpecialTreatBtn, kScreen, "Go_SpecialTreatBtn")) return;
  Go_SpecialTreatBtn->SetActive(!bonusMode);
  if (bonusMode) return;
  if (TycoonCV::IsValidUseItem(TycoonItemType::CureAll)) {
    const int owned = UserManager::GetTycoonItemCount(TycoonItemType::CureAll);
    Show(Go_SpecialTreatPlusIcon, owned < 1);
    Show(Go_SpecialTreatCount, owned > 0);
    if (owned > 0 && Text_SpecialTreatCount) Text_SpecialTreatCount->SetText(std::to_string(owned));
    Grey(Ps_SpecialTreatIcon, false);
  } else {
    Grey(Ps_SpecialTreatIcon, true);
    Show(Go_SpecialTreatPlusIcon, false);
    Show(Go_SpecialTreatCount, false);
  }
}

void TycoonGameStart::RefreshToTresurebox(int sectionLevel) {
  SetSectionButton(false);
  // A negative section means the one the list is showing, or 0 without a list.
  if (sectionLevel < 0) sectionLevel = gameList ? gameList->selectedSectionLevelIndex : 0;
  // No stage is on show now. Without this reset, returning to the stage seen before would be taken
  // for a repeat by Refresh and ignored.
  MyStageIndex = -1;
  Show(Go_StartObjects, false);
  if (TresureboxPopup) TresureboxPopup->gameObject()->SetActive(true);
  Show(Go_SpecialTreatBtn, false);
  const int needed = UserManager::GetSectionKeyFullCount(sectionLevel);
  if (TresureboxPopup) TresureboxPopup->Refresh(needed);
  PlayKeyTutorial(needed);
  OpenPopup(true, !StaticSetting::IsEnterBonusMode, TresureboxPopup ? TresureboxPopup->gameObject() : nullptr);
}

// The alert lights up if at least one section has all its medals and an uncollected reward, so the
// search stops at the first hit. It is hidden beforehand to clear the previous answer.
void TycoonGameStart::SetSectionButton(bool show) {
  Show(Go_SelectSectionAlert, false);
  Show(Go_SelectSectionBtn, show);
  if (!show || !UserManager::user) return;
  for (int section = 0; section < TycoonCV::GetSectionFullCount(); ++section) {
    if (UserManager::GetSectionMedalCount(section) >= TycoonCV::GetSectionOfMedalFullCount(section) &&
        !UserManager::IsReceivedSectionReward(section)) {
      Show(Go_SelectSectionAlert, true);
      break;
    }
  }
}

// Shows a badge for a recommendation; a warning brings its own badge, the warning frame and a
// pulse. Bonus stages return early, as SetPlayButton hides the upgrade button there.
void TycoonGameStart::SetRecommandUpgrade(int stageIndex) {
  if (StaticSetting::IsEnterBonusMode) return;
  const UpgradeRecommandMode alert = TycoonStageDataLoader::CheckUpgradeAlertType(stageIndex);
  Show(Go_UpgradeAlert, alert == UpgradeRecommandMode::Recommand);
  Show(Go_UpgradeWarning, alert == UpgradeRecommandMode::Warning);
  if (Ps_UpgradeBtnBack) Ps_UpgradeBtnBack->SetFrame(alert == UpgradeRecommandMode::Warning ? 1 : 0);
  SetActivePunchScale("upgrade", Tf_UpgradeBtn, alert == UpgradeRecommandMode::Warning);
}

void TycoonGameStart::SetGoalUIPosition(int order_index) { tycoon_start_panels::SetGoalUIPosition(this, order_index); }

bool TycoonGameStart::HasPunchScale(const std::string& tag) const {
  const auto found = punchScaleEffcts.find(tag);
  // A pulse switched off is destroyed at the end of its frame; from then on it counts as none.
  return found != punchScaleEffcts.end() && found->second && !found->second->IsDestroyQueued();
}

// Repeated calls are harmless: a running pulse is not doubled, and switching off without one does
// nothing. Callers that switch off may pass a null target, since only switching on uses it.
void TycoonGameStart::SetActivePunchScale(const std::string& tag, engine::Transform* target, bool on) {
  if (on && target && !HasPunchScale(tag)) {
    auto* pulse = parts::AdvicePulse(target);
    punchScaleEffcts[tag] = engine::Ref<ObjectPunchScale>(pulse);
  } else if (!on && HasPunchScale(tag)) {
    // The map entry stays for now. HasPunchScale already ignores a pulse queued for destruction,
    // so a new one can be started under the same tag at once.
    engine::Destroy(punchScaleEffcts[tag].get());
  }
  for (auto it = punchScaleEffcts.begin(); it != punchScaleEffcts.end(); ++it)
    if (!it->second) {
      punchScaleEffcts.erase(it);
      // Erasing invalidates the iterator, so the loop ends here. Each call therefore clears at
      // most one dead entry, and further ones are left to later calls.
      break;
    }
}

// Shrinks the open bubble and gives up its back-key entry, but leaves Go_GoalInfoTarget set;
// callers clear or replace it themselves.
void TycoonGameStart::CloseOpenInfo() {
  if (!Go_GoalInfoTarget) return;
  IsOpenItemInfoUI = false;
  if (BackButtonManager* backKey = BackButtonManager::Instance()) backKey->Remove(1);
  // Stops a growing tween that may still be running, so that two tweens do not drive the same
  // scale.
  engine::Tweens::Kill(Go_GoalInfoTarget->transform());
  engine::Tweens::Scale(Go_GoalInfoTarget->transform(), {0, 0, 1}, 0.1f);
}

// Touching the open bubble closes it, and touching another one swaps them, so one bubble is open
// at a time. The old bubble must be closed before the target changes, because CloseOpenInfo works
// on the target.
void TycoonGameStart::ToggleInfo(engine::GameObject* bubble) {
  if (!bubble) return;
  const bool wasOpen = Go_GoalInfoTarget == bubble;
  CloseOpenInfo();
  if (wasOpen) {
    Go_GoalInfoTarget = nullptr;
    return;
  }
  Go_GoalInfoTarget = bubble;
  if (IsGameStart) return;
  FrequencyFunction::OneShotAudio("Sounds/click_tap");
  bubble->SetActive(true);
  // CloseOpenInfo has cleared this flag and removed the old entry, so a swapped-in bubble
  // registers its own back-key entry.
  if (!IsOpenItemInfoUI) {
    IsOpenItemInfoUI = true;
    if (BackButtonManager* backKey = BackButtonManager::Instance()) backKey->Add(this, "CloseGoalInfo");
  }
  engine::Tweens::Kill(bubble->transform());
  engine::Tweens::Scale(bubble->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
}

void TycoonGameStart::ShowInfo_Goal() { ToggleInfo(Go_Goals_Info); }
void TycoonGameStart::ShowInfo_LimitStage() { ToggleInfo(Go_Limit_Stage_Info); }
void TycoonGameStart::ShowInfo_LimitCustomer() { ToggleInfo(Go_Limit_Customer_Info); }

// Toggling the bubble that is open closes it. ToggleInfo registers this method as the bubble's
// back-key handler.
void TycoonGameStart::CloseGoalInfo() {
  if (Go_GoalInfoTarget) ToggleInfo(Go_GoalInfoTarget);
}

void TycoonGameStart::ShowGameGuide() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PopupAdministrator::CreateGameGuide(false, {0, 0, transform()->position().z - 50});
}

void TycoonGameStart::ShowSelectSection() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PopupAdministrator::CreatePopupSelectSection({0, 0, transform()->position().z - 50});
}

void TycoonGameStart::ResetTreatBlockInformation() {
  if (TycoonLockBubble::IsShown(Go_SpecialTreatBlockInfo)) TycoonLockBubble::Close(Go_SpecialTreatBlockInfo);
}

// On a locked treat the button toggles an explanation bubble; on an unlocked one it opens the
// purchase popup, whatever number is owned.
void TycoonGameStart::SpecialTreatButton() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (!TycoonCV::IsValidUseItem(TycoonItemType::CureAll)) {
    if (TycoonLockBubble::IsShown(Go_SpecialTreatBlockInfo)) {
      TycoonLockBubble::Close(Go_SpecialTreatBlockInfo);
      return;
    }
    // Closes the lock bubbles of the item slots, so that only the treat's explanation stands open.
    for (TycoonItemSettingUI* slot : {Item0, Item1, Item2})
      if (slot && slot->IsBlockInformationShown()) slot->ResetBlockInformation();
    TycoonLockBubble::Open(Go_SpecialTreatBlockInfo);
    return;
  }
  // An exact comparison works here because Grey stores only 1 or 0.
  if (Ps_SpecialTreatIcon && Ps_SpecialTreatIcon->material().GetFloat("_EffectAmount") == 1.0f) return;
  engine::Ref<TycoonGameStart> self(this);
  PopupAdministrator::CreatePopupTycoonItemPurchase(TycoonItemType::CureAll, [self](bool bought) {
    // The purchase may be answered after this screen is gone, so the reference is checked before
    // any part is touched. A declined purchase changes nothing.
    TycoonGameStart* screen = self.get();
    if (!screen || !bought) return;
    Show(screen->Go_SpecialTreatPlusIcon, false);
    Show(screen->Go_SpecialTreatCount, true);
    if (screen->Text_SpecialTreatCount)
      screen->Text_SpecialTreatCount->SetText(std::to_string(UserManager::GetTycoonItemCount(TycoonItemType::CureAll)));
  }, {0, 0, transform()->position().z - 50});
}

// Blocks camera input, which Exit releases, and clears the upgrade badges while the upgrade window
// is up. The pulse is left running until the advice is worked out again.
void TycoonGameStart::OpenGameUpgrade(bool tutorial) {
  if (IsGameStart) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = true;
  Show(Go_UpgradeAlert, false);
  Show(Go_UpgradeWarning, false);
  if (Ps_UpgradeBtnBack) Ps_UpgradeBtnBack->SetFrame(0);
  engine::Ref<TycoonGameStart> self(this);
  // The window opens for the game type that Refresh stored for the stage on show.
  PopupAdministrator::CreateTycoonUpgradeUI({0, 0, transform()->position().z - 30}, StaticSetting::EnteredGameType,
                                            [self] {
                                              if (self) self->UpgradeUIDieCallback();
                                            },
                                            true, tutorial);
}

void TycoonGameStart::GameUpgrade() { OpenGameUpgrade(false); }

// Upgrades may have changed the advice, so badges, frame and pulse are worked out afresh for the
// current stage.
void TycoonGameStart::UpgradeUIDieCallback() { SetRecommandUpgrade(MyStageIndex); }

void TycoonGameStart::GameStart() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // An open upgrade window blocks the launch.
  if (const TycoonUpgradeUI* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>(); upgrade && upgrade->IsOpen) return;
  if (IsGameStart || !IsPlayableStage) return;
  const User* user = UserManager::user.get();
  // Play needs a positive energy balance or the unlimited state; otherwise the energy popup opens.
  // IsGameStart is still false then, so the player can try again. The balance is only checked
  // here, not reduced.
  if (!user || (user->gamePlayCurrency <= 0 && !user->IsInfinityGameplayCurrency())) {
    PopupAdministrator::CreateEnergyPopup({0, 0, transform()->position().z - 50});
    return;
  }
  // Set before loading begins: from here on a second tap, the upgrade button and Exit do nothing.
  IsGameStart = true;
  RemoveBackKey();
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  GameLoadingManager* loading = GameLoadingManager::Instance();
  if (!loading) return;
  StaticSetting::IsEnterLiveOpsToGame = false;
  loading->LoadingStart(TycoonCV::GameSceneIndex(), 0);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent("level_start", "level_number", MyStageIndex + 1);
    // The extra event covers only the first medal step of the first 20 stages. Stage index 4 is
    // logged as "level_start_0005".
    if (UserManager::GetStageSubIndex(MyStageIndex) == 0 && MyStageIndex < 20)
      analytics->LogEvent(engine::Format("level_start_{0:D4}", MyStageIndex + 1));
  }
}

// Once the game is loading, leaving is refused. Otherwise the back-key entries go first and camera
// input is released, whichever way the screen then closes.
void TycoonGameStart::Exit() {
  if (IsGameStart) return;
  // An open bubble holds the entry above the screen's own; it goes first.
  if (Go_GoalInfoTarget && IsOpenItemInfoUI) {
    CloseOpenInfo();
    Go_GoalInfoTarget = nullptr;
  }
  RemoveBackKey();
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
  // When a result screen exists, closing is handed to it and this screen does not call Die itself.
  if (TycoonGameResult* result = engine::FindObjectOfType<TycoonGameResult>()) {
    result->Exit();
    return;
  }
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_lobby");
  Die(true);
}

// A lobby, if there is one, gets its alert refreshed and its pending tutorials checked before this
// object is destroyed.
void TycoonGameStart::DieListener() {
  if (MainUIManager* lobby = MainUIManager::Instance()) {
    lobby->SetTycoonAlert(true);
    lobby->CheckAutoPlayedTutorials();
  }
  engine::Destroy(gameObject());
}
