#pragma once
// The tycoon benchmarks' way into a stage: a fresh engine with the cooking scene entered at stage
// 21-1 from a stage text, the way the scene table loads it.
#include <initializer_list>
#include <memory>
#include <string>

#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"

// A fresh engine with a chapter's scene entered at a stage (0-based index, sub-stage A) from the given
// stage text (null: the shipped stage file), with the roster's pets (and, when given, a scene description in place of the shipped
// one); ready, when given, shapes the new profile before the scene loads. The stage's session once it
// has set up, or null.
template <typename Ready>
TycoonGameManager* EnterTycoonStage(std::unique_ptr<engine::Engine>& eng, TycoonGameType chapter, int stageIndex,
                                    const char* stage, std::initializer_list<int> roster, const std::string& description,
                                    Ready ready) {
  engine::TestDefaults::Apply(1);
  StaticSetting::ResetForTests();
  UserManager::user.reset();
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  eng = std::make_unique<engine::Engine>();
  // Without a text the shipped stage file is read.
  if (stage) engine::Resources::SetText("TextAssets/TycoonGameData/" + std::to_string(stageIndex + 1) + "-1", stage);
  const std::string name(EnumNames(TycoonGameType{})[static_cast<std::size_t>(static_cast<int>(chapter) + 1)].first);
  if (!description.empty()) engine::Resources::SetText("Scenes/Tycoon/" + name, description);
  UserManager::Load();
  ready(*UserManager::user);
  PetManager::Pets.clear();
  for (int kind : roster) PetManager::Create(kind, false);
  StaticSetting::EnteredGameType = chapter;
  StaticSetting::EnteredStageIndex = stageIndex;
  StaticSetting::EnteredStageSubIndex = 0;
  app::RegisterScenes();
  engine::SceneManager::LoadScene(TycoonCV::GameSceneIndex());
  eng->StepFrame(1.0f / 60.0f);
  eng->StepFrame(1.0f / 60.0f);
  TycoonGameManager* session = TycoonGameManager::Instance();
  return session && session->HasStage() ? session : nullptr;
}

// The cooking scene at stage 21-1, with the tutorials the player has cleared when given.
inline TycoonGameManager* EnterCookingStage(std::unique_ptr<engine::Engine>& eng, const char* stage,
                                            std::initializer_list<int> roster, const std::string& description = "",
                                            std::initializer_list<int> clearedTutorials = {}) {
  return EnterTycoonStage(eng, TycoonGameType::CookGame, 20, stage, roster, description, [&](User& user) {
    user.ClearedTutorialList.assign(clearedTutorials.begin(), clearedTutorials.end());
  });
}

// One frame of a stage played by the touch player's finger (linked by the tycoon benchmarks).
inline void StepPlayed(engine::Engine& eng, test::TycoonTouchPlayer& player, float dt = 1.0f / 60.0f) {
  player.BeforeFrame();
  eng.StepFrame(dt);
}
