// The tycoon content as a session and the content check read it: per iteration the table cache is
// emptied, the five balance tables are read, and all 720 stage files go through `LoadFullData` with
// every entry of their game sequences converted. The target is at most 20 ms an iteration.
//
// The shipped stage files are used when they exist; otherwise a synthetic set of the same size is
// written to a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "engine/Resources.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"

namespace {

namespace fs = std::filesystem;

bool ShippedContentExists() {
  return engine::Resources::HasText("TextAssets/TycoonGameData/240-3") &&
         engine::Resources::HasText("TextAssets/TycoonCVData/Price");
}

// 720 stage files of 30 customers and 5 pauses each, and the five tables with every station.
void WriteSyntheticContent(const fs::path& root) {
  fs::create_directories(root / "TextAssets/TycoonGameData");
  fs::create_directories(root / "TextAssets/TycoonCVData");
  for (int stage = 1; stage <= 240; ++stage)
    for (int sub = 1; sub <= 3; ++sub) {
      std::string sequence;
      for (int entry = 0; entry < 35; ++entry) {
        if (!sequence.empty()) sequence += '-';
        sequence += entry % 7 == 6 ? "1~3" : "0~" + std::to_string(1 + entry % 6) + "_" + std::to_string(entry % 3) + "__25_0";
      }
      std::ofstream(root / "TextAssets/TycoonGameData" / (std::to_string(stage) + "-" + std::to_string(sub) + ".txt"))
          << stage << "|" << sub << "|" << (stage - 1) / 40 << "|0|90|0|500|0|" << sequence << "|0|0|0+000000000000000";
    }
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"}) {
    std::ofstream out(root / "TextAssets/TycoonCVData" / (std::string(table) + ".txt"));
    for (int t = 0; t < TycoonCV::TycoonObjectTypeCount; ++t)
      out << TycoonObjectTypeName(static_cast<TycoonObjectType>(t)) << ",1,2,3,4,5\n";
  }
}

void BM_TycoonContentLoad(benchmark::State& state) {
  BenchFolder folder;
  const fs::path savedRoot = engine::Resources::Root();
  if (!ShippedContentExists()) {
    const fs::path root = fs::path(folder.File("resources"));
    WriteSyntheticContent(root);
    engine::Resources::SetRoot(root);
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
  engine::Resources::SetRoot(savedRoot);
  TycoonCVDataLoader::TycoonObjectDataList.clear();
}
BENCHMARK(BM_TycoonContentLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
