/*
 * Boots straight into one stage. Start copies the booster flags into the shared game information
 * and starts a routine that reads the stage's row, publishes the choice through StaticSetting,
 * loads the chapter scene and starts the session. That routine runs on this object, so the object
 * has to outlive the scene change. The overrides in types are read through GetLevel, and
 * OnValidate passes stage changes to the editor member, which refills them.
 */
#include "tycoon/TycoonTest.h"

#ifdef QUILLBIT_DEV_TOOLS
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"

namespace {
engine::Ref<TycoonTest> instance;
}

// The live count is tested first, so the cached lookup is reached only while a harness exists.
TycoonTest* TycoonTest::Instance() { return liveCount_ > 0 ? engine::CachedInstance(instance) : nullptr; }

int TycoonTest::ChapterOfSceneIndex(TycoonGameType type) { return TycoonCV::GameSceneIndex(type); }

// An entry level of 5 for a station with 3 levels gives min(4, 2) = 2. Entries have to start at 1,
// as there is no lower clamp.
int TycoonTest::GetLevel(TycoonObjectType type) const {
  for (const TycoonUpgradeTestType& entry : types)
    if (entry.type == type) return std::min(entry.level - 1, TycoonCV::UpgradeMaxLevel(type) - 1);
  return 0;
}

void TycoonTest::OnValidate() {
  if (!editor.Playing) editor.CheckValue(TestStage, TestSubStage);
}

void TycoonTest::Start() {
  engine::DontDestroyOnLoad(gameObject());
  TycoonGameInformation::IsUseBrokenImmunityItem = IsUseBrokenImmunity;
  TycoonGameInformation::IsUseDoubleMoneyItem = IsUseDoubleMoney;
  TycoonGameInformation::IsUseImmediatelyCreateItem = IsUseImmediatelyCreate;
  StartCoroutine(LoadStageScene());
}

engine::Routine TycoonTest::LoadStageScene() {
  const auto row = TycoonStageDataLoader::LoadData(TestStage - 1, TestSubStage - 1);
  // Column 10 is the highest one read below, hence at least 11 fields.
  if (!row || row->size() < 11) {
    engine::Log::Warning("TycoonTest: stage " + std::to_string(TestStage) + "-" + std::to_string(TestSubStage) +
                         " cannot be played");
    co_return;
  }
  // Written before the load begins, so objects waking in the new scene already find the chosen
  // stage.
  StaticSetting::EnteredStageIndex = TestStage - 1;
  StaticSetting::EnteredStageSubIndex = TestSubStage - 1;
  StaticSetting::IsEnterBonusMode = tycoon_text::ParseInt((*row)[10]).value_or(0) != 0;
  StaticSetting::EnteredGameType = static_cast<TycoonGameType>(tycoon_text::ParseInt((*row)[2]).value_or(-1));

  const int scene = ChapterOfSceneIndex(StaticSetting::EnteredGameType);
  if (!engine::SceneManager::IsRegistered(scene)) {
    engine::Log::Warning("TycoonTest: no scene " + std::to_string(scene) + " for the stage's chapter");
    co_return;
  }
  const auto load = engine::SceneManager::LoadSceneAsync(scene);
  while (!load->isDone()) co_await engine::NextFrame();

  StaticSetting::IsBGM = true;
  StaticSetting::IsSOUND = true;
  if (TycoonGameManager* session = TycoonGameManager::Instance()) session->GameStart();
}
#endif
