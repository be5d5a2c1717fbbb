// The tycoon content as a session and the content check read it: per iteration the table cache is
// emptied, the five balance tables are read, and all 720 stage files go through `LoadFullData` with
// every entry of their game sequences converted. The target is at most 20 ms an iteration.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "engine/Resources.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"

namespace {

void BM_TycoonContentLoad(benchmark::State& state) {
  if (!engine::Resources::HasText("TextAssets/TycoonGameData/240-3")) {
    state.SkipWithError("the shipped stage files are missing");
    return;
  }
  int entries = 0;
  for (auto _ : state) {
    TycoonCVDataLoader::TycoonObjectDataList.clear();
    for (auto table : {TycoonCVDataLoader::DataType::OpenLevel, TycoonCVDataLoader::DataType::Score,
                       TycoonCVDataLoader::DataType::Time, TycoonCVDataLoader::DataType::Amount,
                       TycoonCVDataLoader::DataType::Price})
      benchmark::DoNotOptimize(TycoonCVDataLoader::GetTycoonObjectList(table).size());
    entries = 0;
    for (int stage = 0; stage < TycoonCV::GetStageFullCount(); ++stage)
      for (int sub = 0; sub < 3; ++sub) {
        const auto full = TycoonStageDataLoader::LoadFullData(stage, sub);
        if (!full) continue;
        std::array<std::string_view, 9> columns;
        if (tycoon_text::SplitInto((*full)[0], '|', columns) < 9) continue;
        for (std::string_view entry : tycoon_text::Split(columns[8], '-')) {
          benchmark::DoNotOptimize(TycoonStageDataLoader::ConvertToTycoonData(entry));
          ++entries;
        }
      }
  }
  state.counters["entries"] = entries;
  TycoonCVDataLoader::TycoonObjectDataList.clear();
}
BENCHMARK(BM_TycoonContentLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
