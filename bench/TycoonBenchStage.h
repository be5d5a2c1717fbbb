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
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"

// A fresh engine with the cooking scene entered at stage 21-1 from the given stage text, with the
// roster's pets (and, when given, a scene description in place of the shipped one); the stage's
// session once it has set up, or null.
inline TycoonGameManager* EnterCookingStage(std::unique_ptr<engine::Engine>& eng, const char* stage,
                                            std::initializer_list<int> roster, const std::string& description = "") {
  engine::TestDefaults::Apply(1);
  StaticSetting::ResetForTests();
  UserManager::user.reset();
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  eng = std::make_unique<engine::Engine>();
  engine::Resources::SetText("TextAssets/TycoonGameData/21-1", stage);
  if (!description.empty()) engine::Resources::SetText("Scenes/Tycoon/CookGame", description);
  UserManager::Load();
  PetManager::Pets.clear();
  for (int kind : roster) PetManager::Create(kind, false);
  StaticSetting::EnteredGameType = TycoonGameType::CookGame;
  StaticSetting::EnteredStageIndex = 20;
  StaticSetting::EnteredStageSubIndex = 0;
  app::RegisterScenes();
  engine::SceneManager::LoadScene(TycoonCV::GameSceneIndex());
  eng->StepFrame(1.0f / 60.0f);
  eng->StepFrame(1.0f / 60.0f);
  TycoonGameManager* session = TycoonGameManager::Instance();
  return session && session->HasStage() ? session : nullptr;
}

// One frame of a stage played by the touch player's finger (linked by the tycoon benchmarks).
inline void StepPlayed(engine::Engine& eng, test::TycoonTouchPlayer& player, float dt = 1.0f / 60.0f) {
  player.BeforeFrame();
  eng.StepFrame(dt);
}
