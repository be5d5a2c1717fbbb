// The start-up road headless, from the logo scene to the house: 3.4 s of logos, the backend
// session (the device password sealed by the logo scene's cipher object, the device login over the
// in-process service), the timed loading bar and the delayed activation, at 60 frames a second of
// game time. The player has accepted the terms before, so no
// popup waits for an answer. The figure to keep: at most 100 ms of wall time per road.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/SceneTable.h"
#include "backend/BackendConnection.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "profile/UserManager.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/social/SocialSdk.h"
#include "shell/StaticSetting.h"

namespace {

void BM_StartUpRoad(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  // The service's own password rounds (the default when 0).
  BackendConnection::Open({"", static_cast<int>(state.range(0)), "", ""});
  double gameSeconds = 0;
  for (auto _ : state) {
    engine::TestDefaults::Apply(1);
    StaticSetting::ResetForTests();
    sdk::SocialSdk::ResetForTests();
    sdk::SignInLedger::ResetForTests();
    sdk::GamesSignIn::ResetForTests();
    UserManager::user.reset();
    // A returning player: past this version's one-time wipe, terms accepted.
    engine::CheckedPrefs::SetInt(UserManager::ResetGuardKey, 1);
    engine::CheckedPrefs::SetInt("AgreeGameUse", 1);
    engine::CheckedPrefs::SetInt("FirstOfferAlarm", 1);
    engine::Prefs::SetInt("ShowCartoonFlag", 1);
    auto eng = std::make_unique<engine::Engine>();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(app::kLogoScene);
    while (engine::SceneManager::GetActiveSceneBuildIndex() != app::kHouseScene && eng->time().time < 20)
      eng->StepFrame(1.0f / 60.0f);
    if (engine::SceneManager::GetActiveSceneBuildIndex() != app::kHouseScene) state.SkipWithError("no house scene");
    gameSeconds = eng->time().time;
  }
  state.counters["game_s"] = gameSeconds;
  BackendConnection::Close();
  engine::Log::SetSink({});
}
BENCHMARK(BM_StartUpRoad)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
