// The crash report: recording one error when the stored collection is at its cap, as a repeating
// error does every frame. The store is a real file store, as in the game; each record is timed on
// its own for the median.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchFolder.h"
#include "bench/TimedRuns.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/OlvaroCrashReporter.h"

namespace {

void BM_RecordErrorAtCap(benchmark::State& state) {
  BenchFolder folder;
  if (!engine::Prefs::Open(folder.File("prefs.db"))) {
    state.SkipWithError("could not open the store");
    return;
  }
  const auto previous = engine::Log::SetSink([](engine::LogType, const std::string&) {});
  {
    engine::Engine engine;
    auto* reporter = engine::GameObject::Create("OlvaroCrashReporter")->AddComponent<OlvaroCrashReporter>();
    reporter->enableMailing = false;
    const std::string message = "NullReferenceException: Object reference not set to an instance of an object";
    const std::string trace(600, 't');
    // Fill the collection to its cap first.
    for (int i = 0; i < 200; ++i) reporter->HandleLog(message, trace, engine::LogType::Exception);
    RunTimed(state, [&] { reporter->HandleLog(message, trace, engine::LogType::Exception); });
    state.counters["stored_bytes"] = static_cast<double>(engine::Prefs::GetString("savelog").size());
  }
  engine::Log::SetSink(previous);
  engine::Prefs::Close();
}
BENCHMARK(BM_RecordErrorAtCap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
