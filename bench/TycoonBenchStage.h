#pragma once
// The tycoon benchmarks' way into a stage: a fresh engine with a chapter's scene entered at a stage
// from a stage text or the shipped stage file, the way the scene table loads it.
#include <initializer_list>
#include <memory>
#include <string>

#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"

// A fresh engine with the chapter's scene entered at a stage, from the given stage text or, when it is
// null, the shipped stage file; with the roster's pets (and, when given, a scene description in place of
// the shipped one); the stage's session once it has set up, or null.
inline TycoonGameManager* EnterStage(std::unique_ptr<engine::Engine>& eng, TycoonGameType chapter, int stageIndex,
                                     const char* stage, std::initializer_list<int> roster,
                                     const std::string& description = "") {
  engine::TestDefaults::Apply(1);
  StaticSetting::ResetForTests();
  UserManager::user.reset();
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  eng = std::make_unique<engine::Engine>();
  if (stage) engine::Resources::SetText("TextAssets/TycoonGameData/" + std::to_string(stageIndex + 1) + "-1", stage);
  if (!description.empty())
    engine::Resources::SetText(
        "Scenes/Tycoon/" + std::string(EnumNames(TycoonGameType{})[static_cast<std::size_t>(chapter) + 1].first),
        description);
  UserManager::Load();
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

// The cooking scene at stage 21-1 from the given stage text.
inline TycoonGameManager* EnterCookingStage(std::unique_ptr<engine::Engine>& eng, const char* stage,
                                            std::initializer_list<int> roster, const std::string& description = "") {
  return EnterStage(eng, TycoonGameType::CookGame, 20, stage, roster, description);
}

// One frame of a stage played by the touch player's finger (linked by the tycoon benchmarks).
inline void StepPlayed(engine::Engine& eng, test::TycoonTouchPlayer& player, float dt = 1.0f / 60.0f) {
  player.BeforeFrame();
  eng.StepFrame(dt);
}
