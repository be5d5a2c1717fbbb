// Opening the start screen with its stage list: the factory's screen for a stage of the second
// section, whose list reads up to three stage records per stage from the shipped files and builds a
// link back, twenty stage entries and the box; the frame that starts it, and closing it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TestDefaults.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "tycoon_screens/StageListContainerType.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"

namespace {

// Stages 1 to 40 played with one or two medals; the second section's box is the player's next.
void SecondSectionPlayer() {
  UserManager::Load();
  User& user = *UserManager::user;
  user.PlayedStageInfo.clear();
  for (int stage = 0; stage < 40; ++stage) user.PlayedStageInfo.emplace_back(stage, 1 + stage % 2);
  user.PlayedStageInfo.emplace_back(40, 0);
  user.sectionLevel = 1;
  user.gamePlayCurrency = 5;
  for (int tutorial = 0; tutorial < 60; ++tutorial) user.ClearedTutorialList.push_back(tutorial);
  UserManager::CreateSectionInformations();
}

void BM_StageListOpen(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
  Localization::Instance();
  SecondSectionPlayer();
  eng->StepFrame(1.0f / 60.0f);
  for (auto _ : state) {
    PopupAdministrator::CreateTycoonGameStart({0, 0, -1000}, 25, false);
    eng->StepFrame(1.0f / 60.0f);
    TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>();
    if (!start || start->gameList->items.size() != 22 ||
        start->gameList->items.front()->MyType != StageListContainerType::Previous ||
        start->gameList->items.back()->MyType != StageListContainerType::Tresurebox) {
      state.SkipWithError("the list is not the second section's with its link and box");
      break;
    }
    start->Exit();
    eng->StepFrame(1.0f / 60.0f);
  }
  if (engine::CountObjectsOfType<TycoonGameStart>() != 0) state.SkipWithError("a start screen stayed open");
  eng.reset();
  UserManager::user.reset();
  UserManager::sectionInformations.clear();
  engine::Log::SetSink({});
}
BENCHMARK(BM_StageListOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
