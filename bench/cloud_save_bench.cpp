// One cloud upload of the late-game save through the in-process service: the ahead test, the six
// row-id reads and the five conditional writes, each answered in the next fixed step, stepped
// frame by frame until the upload reports. The figure to keep: at most 3 ms of wall time each.
#include <benchmark/benchmark.h>

#include <memory>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "bench/LateGameProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TestDefaults.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/SignInLedger.h"

namespace {

void BM_UploadLateGameSave(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  sdk::SignInLedger::ResetForTests();
  sdk::GamesSignIn::ResetForTests();
  BackendConnection::Open({"", 1, "", ""});
  auto eng = std::make_unique<engine::Engine>();
  BackendManager* manager = BackendManager::FindOrCreate();
  sdk::BackendClient& client = *BackendConnection::Client();
  client.Initialize();
  client.FederationLogin(sdk::SignInLedger::Issue("Google", sdk::GamesSignIn::Player()), sdk::FederationType::Google,
                         "etc", [](const sdk::BackendResult&) {});
  client.Poll();
  BackendManager::IsLoggedIn = true;
  bench::MakeLateGameProfile();
  UserManager::Save(false);
  int frames = 0;
  bool written = true;
  for (auto _ : state) {
    ++UserManager::user->upgradeCurrency;  // a new profile every time
    bool done = false;
    UserManager::Save(false);
    manager->SaveData([&](const BackendManager::SaveReport& report) {
      done = true;
      written = written && report.outcome == BackendManager::SaveOutcome::Written;
    });
    frames = 0;
    while (!done && frames < 200) {
      eng->StepFrame(0.02f);
      ++frames;
    }
    if (!done) state.SkipWithError("the upload never ended");
  }
  if (!written) state.SkipWithError("an upload was not written");
  state.counters["frames"] = frames;
  state.counters["user1_bytes"] = static_cast<double>(engine::Prefs::GetString("User1").size());
  BackendManager::IsLoggedIn = false;
  UserManager::user.reset();
  eng.reset();
  BackendConnection::Close();
  engine::Log::SetSink({});
}
BENCHMARK(BM_UploadLateGameSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
