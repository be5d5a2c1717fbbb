/*
 * Runs one stage from its record to its result. Start calls Initialize, which reads the record,
 * derives the limits and the failure condition from its columns and hands them to the parts;
 * GameStart later sets those parts going, and GameEnd stops them and books the outcome. Failures
 * pass from GameFail through FailShown to PenaltyAnswer, which either resumes play or ends the
 * stage as failed. IsPause is shared by the internal pause, the tutorial pause and the pause
 * panel, while ended_ makes the end happen once. The parts are optional, so calls to them are
 * guarded by null checks.
 */
#include "tycoon/TycoonGameManager.h"

#include "engine/Engine.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "engine/text/Format.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "house/TopInfoBar.h"
#include "shell/BGMManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/GameLoadingManager.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameGuideManager.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGamePause.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/TycoonHarness.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"
#include "tycoon/TycoonGameRawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterialProcessor.h"

namespace {
engine::Ref<TycoonGameManager> instance;

constexpr int kHouseScene = 3;
constexpr int kLiveOpsScene = 8;
// The pause panel stands this far in front of the main camera.
constexpr float kPanelDepth = 20;
// Must match the size of columns_, which ReadStage fills by this count. Further columns in a file
// stay in datas but are not parsed.
constexpr int kStageColumns = 12;
constexpr const char* kStoredFailTypeKey = "_IDTOFTOLVARO";
// One flag for all stages: Initialize sets it on the first entry to a sub-stage 0, and the
// first-entry event is not sent again while it is stored.
constexpr const char* kFirstEntryKey = "StageFirstInFlag";

std::string StageFileName(int stageIndex, int subIndex) {
  // Indices count from 0 and file names from 1, so stage 4 with sub-stage 2 gives "5-3".
  return std::to_string(stageIndex + 1) + "-" + std::to_string(subIndex + 1);
}

// The optional stations of each chapter, in the order its controller takes their open flags.
const std::vector<TycoonObjectType>& OptionalStations(TycoonGameType type) {
  using T = TycoonObjectType;
  // The lists are static because callers receive a reference to them. A chapter that gets this
  // empty one has its controller's Initialize skipped by SetController.
  static const std::vector<TycoonObjectType> kNone;
  static const std::vector<TycoonObjectType> kFix = {T::REPAIR_paint, T::REPAIR_nail, T::REPAIR_screw, T::REPAIR_rope};
  static const std::vector<TycoonObjectType> kCook = {T::COOK_meat,   T::COOK_brocolli, T::COOK_potato,
                                                      T::COOK_carrot, T::COOK_water,    T::COOK_cookie};
  static const std::vector<TycoonObjectType> kPlants = {
      T::PLANT_color1,         T::PLANT_color2,         T::PLANT_color3,        T::PLANT_main_material1,
      T::PLANT_main_material2, T::PLANT_main_material3, T::PLANT_sub_material1, T::PLANT_sub_material2,
      T::PLANT_water_aperture, T::PLANT_small_plants,   T::PLANT_small_flowerpot};
  static const std::vector<TycoonObjectType> kDessert = {T::DESSERT_waffle,     T::DESSERT_waffledeco, T::DESSERT_pancake,
                                                         T::DESSERT_pancakedeco, T::DESSERT_ICE,       T::DESSERT_coffee};
  static const std::vector<TycoonObjectType> kSeafood = {
      T::SEAFOOD_main1,    T::SEAFOOD_main2,    T::SEAFOOD_main3,  T::SEAFOOD_garnish1,
      T::SEAFOOD_garnish2, T::SEAFOOD_garnish3, T::SEAFOOD_sauce1, T::SEAFOOD_sauce2,
      T::SEAFOOD_drink,    T::SEAFOOD_rice,     T::SEAFOOD_ricedeco};
  static const std::vector<TycoonObjectType> kGardenParty = {T::GARDENPARTY_cake,     T::GARDENPARTY_drink,
                                                             T::GARDENPARTY_shrimp,   T::GARDENPARTY_garnish1,
                                                             T::GARDENPARTY_garnish2, T::GARDENPARTY_chicken};
  switch (type) {
    case TycoonGameType::FixGame: return kFix;
    case TycoonGameType::CookGame: return kCook;
    case TycoonGameType::PlantsGame: return kPlants;
    case TycoonGameType::DessertGame: return kDessert;
    case TycoonGameType::SeafoodGame: return kSeafood;
    case TycoonGameType::GardenPartyGame: return kGardenParty;
    default: return kNone;
  }
}

struct TutorialPick {
  int tutorial = 0;
  float delay = 0;
};

// The first-play tutorial of a stage's sub-stage 0, by stage index.
std::optional<TutorialPick> FirstSubStageTutorial(int stageIndex) {
  // Stages are 0-based here. Gaps are deliberate results too: index 10 gives tutorial 26, while
  // index 9 has no row and so no tutorial.
  struct Row {
    int stage;
    int tutorial;
    float delay;
  };
  static constexpr Row kTable[] = {
      {0, 1, 0},     {1, 2, 3},     {2, 25, 0},    {3, 8, 4},     {4, 4, 0},     {5, 5, 0},     {6, 9, 0},
      {7, 10, 3},    {8, 6, 0},     {10, 26, 0},   {11, 27, 0},   {13, 40, 0},   {15, 28, 0},   {18, 30, 0},
      {20, 20, 3},   {21, 21, 0},   {22, 22, 0},   {24, 23, 0},   {26, 24, 0},   {30, 44, 0},   {31, 42, 0},
      {32, 43, 0},   {34, 41, 0},   {36, 53, 0},   {37, 54, 0},   {40, 32, 0},   {41, 33, 0},   {43, 34, 0},
      {46, 36, 0},   {50, 35, 0},   {53, 52, 0},   {60, 51, 0},   {120, 55, 0},  {121, 56, 3},  {122, 57, 0},
      {123, 58, 3},  {124, 59, 0},  {140, 61, 0},  {141, 62, 0},  {142, 63, 0},  {143, 64, 0},  {144, 65, 0},
      {145, 66, 0},  {146, 67, 0},  {160, 68, 0},  {163, 69, 3},  {164, 71, 0},  {165, 70, 0},  {171, 72, 0},
      {178, 73, 0},  {180, 60, 0},  {224, 74, 0},
  };
  for (const Row& row : kTable)
    if (row.stage == stageIndex) return TutorialPick{row.tutorial, row.delay};
  return std::nullopt;
}

}  // namespace

TycoonGameManager* TycoonGameManager::Instance() { return engine::CachedInstance(instance); }

int TycoonGameManager::FirstPlayTutorial(int stageIndex) {
  const auto pick = FirstSubStageTutorial(stageIndex);
  // Reads the same table as SetTutorial, so the two agree on sub-stage 0; the delay is dropped.
  // Index 1 returns 2 and index 9 returns -1.
  return pick ? pick->tutorial : -1;
}

const engine::HandlerTable& TycoonGameManager::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGameManager>({{"PauseButton", &TycoonGameManager::PauseButton}});
  return table;
}

void TycoonGameManager::Start() {
  // The counter is static and outlives a scene, so a count left by the previous one is cleared
  // before this stage is set up.
  PopupAdministrator::PopupOpenCount = 0;
  Initialize();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_ingame");
}

// Fills datas and columns_ only once the row is known to be long enough. A number that cannot be
// read does not stop the stage: it is logged and stored as 0, so only a missing or short row
// returns false.
bool TycoonGameManager::ReadStage(int stageIndex, int subIndex) {
  const std::string file = "TextAssets/TycoonGameData/" + StageFileName(stageIndex, subIndex);
  const auto row = TycoonStageDataLoader::LoadData(stageIndex, subIndex);
  if (!row || row->size() < static_cast<std::size_t>(kStageColumns)) {
    engine::Log::Error("TycoonGameManager: the stage file " + file +
                       (row ? " has " + std::to_string(row->size()) + " of 12 columns" : std::string(" is missing")) +
                       "; the stage does not start");
    return false;
  }
  datas = *row;
  for (int column = 0; column < kStageColumns; ++column) {
    // Its slot in columns_ keeps its initial 0; the text is read from datas through
    // GameSequence_JSON instead.
    if (column == 8) continue;  // the game sequence is text
    const auto value = tycoon_text::ParseInt(datas[column]);
    if (!value)
      engine::Log::Warning("TycoonGameManager: column " + std::to_string(column) + " of the stage file " + file +
                           " does not read as a number; it counts as 0");
    columns_[column] = value.value_or(0);
  }
  return true;
}

TycoonGameFailType TycoonGameManager::ChooseFailType(int column) const {
  // The column is the enum value plus 1: 0 becomes Normal and 2 becomes Drop. Only a live-ops
  // stage with 0 goes on to the draw below.
  if (!StaticSetting::IsEnterLiveOpsToGame || column != 0) return static_cast<TycoonGameFailType>(column - 1);
  // A live-ops stage without a condition of its own takes the one its start popup drew, once.
  if (engine::CheckedPrefs::HasKey(kStoredFailTypeKey)) {
    const int value = engine::CheckedPrefs::GetInt(kStoredFailTypeKey, 0);
    // Removed as soon as it is read, so the stored draw counts for one entry and cannot carry over
    // to the next stage.
    engine::CheckedPrefs::DeleteKey(kStoredFailTypeKey);
    // Stored values are the enum values themselves, without the plus 1 of the stage files.
    // Anything other than 0 or 1 reads as Broken.
    return value == 0 ? TycoonGameFailType::Leave : value == 1 ? TycoonGameFailType::Drop : TycoonGameFailType::Broken;
  }
  std::vector<TycoonGameFailType> choices = {TycoonGameFailType::Broken, TycoonGameFailType::Leave};
  // With no stored draw the condition is picked here, from two choices in PlantsGame and three
  // elsewhere. The chapter is taken from the entry settings, not from the record's own column.
  if (StaticSetting::EnteredGameType != TycoonGameType::PlantsGame) choices.push_back(TycoonGameFailType::Drop);
  return choices[Utilities::RandomValue(0, static_cast<int>(choices.size()))];
}

// The order matters: the record comes first because nearly every later value is a column of it,
// and FailType must be set before the screen is initialized, since LeaveMode, NotUseTrashcanMode
// and DontFailMode are all derived from it.
void TycoonGameManager::Initialize() {
  int stage = StaticSetting::EnteredStageIndex;
  int sub = StaticSetting::EnteredStageSubIndex;
#ifdef QUILLBIT_DEV_TOOLS
  if (TycoonTest* harness = TycoonTest::Instance()) {
    // The harness counts stages from 1, so its stage 5, sub-stage 2 becomes 4 and 1.
    stage = harness->TestStage - 1;
    sub = harness->TestSubStage - 1;
  }
#endif
  hasStage_ = ReadStage(stage, sub);
  if (!hasStage_) {
    // hasStage_ stays false, which also keeps GameStart from doing anything while the scene is on
    // its way out.
    LeaveTo(kHouseScene);
    return;
  }
  // The entry settings only choose the file. From here on the stage is what the record says it is:
  // a 5 in column 0 makes StageIndex 4.
  StageIndex = Column(0) - 1;
  StageSubIndex = Column(1) - 1;
  gameStartTime = engine::Time::time();

  const bool bonus = StaticSetting::IsEnterBonusMode;
  if (bonus) TycoonGameInformation::IsUseImmediatelyCreateItem = true;
  if (Background) Background->SetTrigger(bonus ? "night" : "day");

  FailType = ChooseFailType(Column(7));
  // Limits and goals that do not apply arrive as 0. A stage ending on Time with 90 in column 4
  // passes a time limit of 90 and a customer limit of 0.
  if (scoreManager) scoreManager->Initialize(LimitTime(), LimitCustomerCount(), GoalScore(), GoalRelayCount(), GoalLikeCount());
  if (receiverSpawner) receiverSpawner->Initialize(GameSequence_JSON());
  if (uiManager) uiManager->Initialize(LeaveMode(), NotUseTrashcanMode(), DontFailMode());
  SetController();

  if (!TycoonHarnessPresent())
    IsUsablePause = UserManager::CurStageIndex() >= TycoonCV::ValidPauseBtnStage - 1 || StaticSetting::IsEnterLiveOpsToGame;
  if (Ps_PauseBtnImg) Ps_PauseBtnImg->material().SetFloat("_EffectAmount", IsUsablePause ? 0.0f : 1.0f);
  if (guideManager) guideManager->Initialize();

  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    analytics->GA_ProgressionEvent(GAProgressionStatus::Start, AnalyticsCatalog::LevelCode(StageIndex, StageSubIndex));
    if (StageSubIndex == 0 && engine::Prefs::GetInt(kFirstEntryKey, 0) <= 0) {
      engine::Prefs::SetInt(kFirstEntryKey, 1);
      // D4 pads the stage number to four digits, so StageIndex 6 is sent as
      // "FirstTimeSubLevel:A0007-1".
      analytics->GA_DesignEvent(engine::Format("FirstTimeSubLevel:A{0:D4}-1", StageIndex + 1));
    }
  }
}

void TycoonGameManager::SetController() {
  const std::vector<TycoonObjectType>& stations = OptionalStations(GameType());
  if (stations.empty() || !controller) return;
  std::vector<bool> flags;
  // A station opens on its stage, not after it: with an open stage of 12 the flag is false at
  // StageIndex 11 and true at 12. The controller knows the flags by position alone, so the list
  // order must match what it expects.
  for (TycoonObjectType type : stations) flags.push_back(StageIndex >= TycoonCV::GetTycoonObjectOpenStage(type, 0));
  controller->Initialize(flags);
}

void TycoonGameManager::GameStart() {
  if (IsGame || !hasStage_) return;
  // Held back so that the opening effects can run it when they are done. The tutorial comes last,
  // so one that pauses the game at once finds the parts already started.
  auto begin = [this] {
    IsGame = true;
    if (scoreManager) scoreManager->GameStart(LimitTime());
    if (receiverSpawner) receiverSpawner->GameStart();
    if (controller) controller->GameStart();
    SetTutorial();
  };
  if (effectManager)
    effectManager->Initialize(begin);
  else
    begin();
}

// Sub-stage 0 introduces the stage through the table; sub-stages 1 and 2 explain the failure
// condition, or the goal when there is none. A Drop stage at sub-stage 1 plays 27. A ScoreMode
// stage without a condition plays nothing, and neither does any other sub-stage.
void TycoonGameManager::SetTutorial() {
  if (StaticSetting::IsEnterBonusMode) return;
  std::optional<TutorialPick> pick;
  if (StageSubIndex == 1 || StageSubIndex == 2) {
    switch (FailType) {
      case TycoonGameFailType::Leave: pick = TutorialPick{26, 0}; break;
      case TycoonGameFailType::Drop: pick = TutorialPick{27, 0}; break;
      case TycoonGameFailType::Broken: pick = TutorialPick{28, 0}; break;
      case TycoonGameFailType::Normal:
        if (GoalType() == TycoonGameMode::LikeMode) pick = TutorialPick{9, 0};
        if (GoalType() == TycoonGameMode::RelayMode) pick = TutorialPick{25, 0};
        break;
    }
  } else if (StageSubIndex == 0) {
    pick = FirstSubStageTutorial(StageIndex);
  }
  if (!pick) return;
  if (TycoonGameTutorialManager* tutorials = TycoonGameTutorialManager::Instance())
    tutorials->PlayTutorial(pick->tutorial, pick->delay);
}

void TycoonGameManager::GuideOn(TycoonObjectType type, int index) {
  if (guideManager && !TycoonHarnessPresent()) guideManager->GuideOn(type, index);
}

void TycoonGameManager::GuideOff() {
  if (guideManager && !TycoonHarnessPresent()) guideManager->GuideOff();
}

void TycoonGameManager::PlayGoalEffect(TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, bool isAllClear) {
  if (mode == TycoonGameMode::LikeMode && !isAllClear) return;
  if (effectManager) effectManager->PlayGoalEffect(mode, start, end, 1, 1);
}

void TycoonGameManager::SetSkeletonsFrozen(bool frozen) {
  for (engine::SkeletonAnimation* skeleton : engine::FindObjectsOfType<engine::SkeletonAnimation>()) {
    engine::GameObject* object = skeleton->gameObject();
    // The two tags are passed over only when freezing, so they keep moving to catch the eye.
    // Thawing sets the speed of every skeleton found to 1.
    if (frozen && (object->CompareTag("TutorialFinger") || object->CompareTag("AlertIcon"))) continue;
    skeleton->SetTimeScale(frozen ? 0.0f : 1.0f);
  }
}

void TycoonGameManager::Pause() {
  // Where pausing is not allowed this does nothing, so a stage can keep running, and even end,
  // under a failure's spotlight.
  if (!IsUsablePause || IsPause) return;
  IsPause = true;
  SetSkeletonsFrozen(true);
  ManagerPause(true);
}

void TycoonGameManager::Resume() {
  // A pause set by TutorialPause where pausing is not allowed is not lifted here; it takes
  // TutorialPause(false).
  if (!IsUsablePause || !IsPause) return;
  IsPause = false;
  SetSkeletonsFrozen(false);
  ManagerPause(false);
}

// Passes the state to the parts only. IsPause and the skeletons are the caller's job.
void TycoonGameManager::ManagerPause(bool state) {
  if (scoreManager) scoreManager->Pause(state);
  if (controller) controller->Pause(state);
  if (receiverSpawner) receiverSpawner->Pause(state);
  if (uiManager) uiManager->Pause(state);
}

void TycoonGameManager::TutorialPause(bool state) {
  // The flag is shared and pauses do not nest: one call with false ends the pause, whichever
  // method began it.
  if (state == IsPause) return;
  IsPause = state;
  SetSkeletonsFrozen(state);
  ManagerPause(state);
}

void TycoonGameManager::PauseButton() {
  if (!IsUsablePause || !IsGame || IsPause) return;
  if (const TycoonGameTutorialManager* tutorials = TycoonGameTutorialManager::Instance(); tutorials && tutorials->IsTutorial)
    return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  IsPause = true;
  // Everything stands still under the panel, the tutorial finger and alert icons too.
  panelFrozen_.clear();
  for (engine::SkeletonAnimation* skeleton : engine::FindObjectsOfType<engine::SkeletonAnimation>()) {
    skeleton->SetTimeScale(0);
    // Kept as Refs because a skeleton may be destroyed while the panel is open; ResumeFromPanel
    // skips those that are gone.
    panelFrozen_.emplace_back(skeleton);
  }
  ManagerPause(true);
  TycoonGamePause* panel = PopupAdministrator::OpenTycoonGamePauseUI();
  if (!panel) return;
  const engine::Camera* camera = engine::Camera::main();
  // A camera at z -10 puts the panel at z 10.
  panel->transform()->SetPosition({0, 0, (camera ? camera->transform()->position().z : 0) + kPanelDepth});
  // The panel's callback may run after this manager is gone, so it checks a Ref and does not rely
  // on a raw pointer.
  engine::Ref<TycoonGameManager> self(this);
  panel->Initialize(StageIndex, StageSubIndex, [self] {
    if (self) self->ResumeFromPanel();
  });
}

// Thaws just the recorded skeletons, so one created while the panel was open keeps its own speed.
void TycoonGameManager::ResumeFromPanel() {
  IsPause = false;
  for (const engine::Ref<engine::SkeletonAnimation>& skeleton : panelFrozen_)
    if (skeleton) skeleton->SetTimeScale(1);
  panelFrozen_.clear();
  ManagerPause(false);
}

void TycoonGameManager::OnApplicationPause(bool paused) {
  // Only going to the background acts. Coming back does not resume the game; that waits for the
  // panel to be closed.
  if (paused && !TycoonHarnessPresent()) PauseButton();
}

void TycoonGameManager::GameFail(TycoonGameFailType type, TycoonGameObjectTypeForDrop dropType) {
  if (StaticSetting::IsEnterBonusMode) return;
  // Counting and recording come before the check below, so failures during a spotlight are not
  // lost. Three customers leaving while one shows raise the counter by 3 and open no further
  // spotlight.
  if (type == TycoonGameFailType::Leave) ++leaveCustomerCounter;
  failCalls.push_back({type, dropType});
  if (IsFailFlag || ended_) return;
  // Stays up until FailShown lowers it, which limits the screen to one spotlight at a time.
  IsFailFlag = true;
  Pause();
  engine::Ref<TycoonGameManager> self(this);
  auto shown = [self, type] {
    if (self) self->FailShown(type);
  };
  if (uiManager)
    uiManager->FailEffect(type, dropType, shown);
  else
    shown();
}

void TycoonGameManager::FailShown(TycoonGameFailType type) {
  // A stage that ended under the spotlight (where pausing is not allowed) offers nothing more.
  if (!ended_ && scoreManager) {
    engine::Ref<TycoonGameManager> self(this);
    scoreManager->PenaltyRetry(type, [self](bool answer) {
      if (self) self->PenaltyAnswer(answer);
    });
  }
  // Lowered even when no offer was made, since GameFail would otherwise go on refusing to show
  // failures.
  IsFailFlag = false;
}

void TycoonGameManager::PenaltyAnswer(bool answer) {
  if (ended_) return;
  if (answer) {
    if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
    // Customers are given back only where their number ends the stage. If 2 have left, 2 are added
    // and the counter returns to 0, so a later continue does not give the same ones back again.
    if (EndType() == TycoonGameEndType::Customer && FailType == TycoonGameFailType::Leave) {
      if (scoreManager) scoreManager->AddCustomerCount(leaveCustomerCounter);
      leaveCustomerCounter = 0;
    }
    // Whatever burnt is gone: every cooker starts its running phase over.
    if (FailType == TycoonGameFailType::Broken) {
      TycoonGameRawmaterialProcessor::TimeResetAllProcesses();
      GardenPartyGame_ChickenRawmaterialProcessor::TimeResetAllProcesses();
    }
    Resume();
    RetryCure();
    return;
  }
  if (BGMManager* music = BGMManager::Instance()) music->SetPitch(1);
  if (!scoreManager) {
    GameEnd(false, true, GoalType(), 0, 0, 0);
    return;
  }
  // A refusal ends the stage as not cleared with isTouchedPenalty true, and the score and gold
  // earned so far still go to the result.
  GameEnd(false, true, scoreManager->gameMode, scoreManager->RoundedScore(), scoreManager->gold_base,
          scoreManager->gold_combo);
}

void TycoonGameManager::SpendArmedBoosters() {
  if (TycoonGameInformation::IsUseBrokenImmunityItem) UserManager::UseTycoonItem(TycoonItemType::NotBreak);
  if (TycoonGameInformation::IsUseDoubleMoneyItem) UserManager::UseTycoonItem(TycoonItemType::DoubleUpgradeCurrency);
  if (TycoonGameInformation::IsUseImmediatelyCreateItem) UserManager::UseTycoonItem(TycoonItemType::ImmediatelyCreate);
  // Cleared only after all three have been checked, because the flags decide what is spent. A
  // second call then finds nothing armed and spends nothing.
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
}

void TycoonGameManager::GameEnd(bool clear, bool isTouchedPenalty, TycoonGameMode mode, int score, int gold_base,
                                int gold_combo) {
  // The clock or the last customer can end a stage while a continue offer is still open (where
  // pausing is not allowed); the stage ends once all the same.
  if (ended_) return;
  // Set before any part is told, so a GameEnd called from within the steps below returns at once.
  ended_ = true;
  endedCleared_ = clear;
  // Lifts a pause left by a failure, so the skeletons and parts are not left frozen when the stage
  // closes.
  Resume();
  GuideOff();
  SpendArmedBoosters();
  IsGame = false;
  if (scoreManager) {
    scoreManager->OnLimitEffect(false);
    scoreManager->GameEnd();
  }
  if (controller) controller->GameEnd();
  if (receiverSpawner) receiverSpawner->GameEnd();
  if (BGMManager* music = BGMManager::Instance()) music->SetPitch(1);
  // Under the harness the stage stops here: no progress is recorded, no play is spent, and the
  // scene stays.
  if (TycoonHarnessPresent()) return;
  if (StaticSetting::IsEnterLiveOpsToGame) {
    if (clear) {
      if (UserManager::user) ++UserManager::user->liveOpsData.SucceedCount;
    } else {
      // A failed event stage costs one play, and a cleared one raises SucceedCount instead. This
      // branch returns early, so the normal stage number is not advanced.
      UserManager::UseGamePlayCurrency(1, [](bool) {});
    }
    UserManager::Save(false);
    LeaveTo(kLiveOpsScene);
    return;
  }
  if (clear)
    UserManager::IncreaseStageNumber(StageIndex);
  else
    UserManager::UseGamePlayCurrency(1, [](bool) {});
  // Counted from Initialize, so the opening effects are included. A stage set up at 100.0 and
  // ended at 162.6 reports 63 seconds.
  const int playTime = Utilities::RoundToInt(static_cast<float>(engine::Time::time() - gameStartTime));
  PopupAdministrator::CreateTycoonGameResult(HardLevel(), RewardIndex(), StaticSetting::IsEnterBonusMode, clear, mode,
                                             isTouchedPenalty, score, gold_base, gold_combo, playTime);
}

void TycoonGameManager::LeaveTo(int sceneIndex, float delay) {
  // Behind the loading curtain when the shell has one; a plain load otherwise (tests without it).
  if (GameLoadingManager* curtain = GameLoadingManager::Instance()) {
    // Only the curtain honours the delay; the two fallbacks below ignore it.
    curtain->LoadingStart(sceneIndex, delay);
    return;
  }
  if (ResolutionController* resolution = ResolutionController::Instance())
    resolution->LoadScene(sceneIndex);
  else
    engine::SceneManager::LoadScene(sceneIndex);
}
