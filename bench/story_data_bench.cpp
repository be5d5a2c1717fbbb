// The dictionary's load with its restore, as the loading scene and every cloud load pay it on the
// main thread: a late-game player with 168 cleared quests of 20 talk steps each (rows the benchmark
// writes) and a stored "User3". The target is a median of at most 40 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/DictionaryManager.h"
#include "story/QuestCV.h"

namespace {

constexpr int kTalkSteps = 20;

// Quest files are named by their bare number, from 1 up to and including QuestFullCount, whereas
// the cleared list filled below counts from 0.
void WriteQuestRows(const std::filesystem::path& root) {
  const auto folder = root / "TextAssets/QuestData";
  std::filesystem::create_directories(folder);
  for (int number = 1; number <= QuestCV::QuestFullCount; ++number) {
    engine::Json list = engine::Json::array();
    for (int step = 0; step < kTalkSteps; ++step) {
      // With number 1, steps 0 to 6 give characters 1, 2, 3, 4, 5, 6 and 0, while position
      // alternates between 0 and 1.
      const engine::Json talk{{"type", 0},   {"character", (number + step) % 7}, {"position", step % 2},
                              {"face", 1},   {"appear", 1},
                              {"script", "Quest" + std::to_string(number) + "_Talk" + std::to_string(step)}};
      // Each talk is dumped to text first, so data holds a JSON string inside the outer JSON, not
      // a nested object.
      list.push_back({{"i", step}, {"data", talk.dump()}});
    }
    const std::string script = engine::Json{{"data_list", list}}.dump();
    // The script is the eleventh of fifteen columns split by '|', and nothing written into it
    // contains that character, so the later columns keep their places. The temporary stream closes
    // at the end of the statement, which puts the row on disk before any load.
    std::ofstream(folder / std::to_string(number))
        << number << "|Quest_Title" << number << "|3|1|" << number + 1 << "|-1|-1|-1|-1|0|" << script << "|0|0|0|"
        << number << "\n";
  }
}

void BM_DictionaryRestore(benchmark::State& state) {
  BenchFolder folder;
  if (!engine::Prefs::Open(folder.File("prefs.db"))) {
    state.SkipWithError("could not open the store");
    return;
  }
  const std::filesystem::path root = folder.File("resources");
  WriteQuestRows(root);
  // The resource root outlives this function, so the old one is kept and put back after the loop.
  const auto shipped = engine::Resources::Root();
  engine::Resources::SetRoot(root);
  UserManager::Load();
  UserManager::user->ClearedQuestList.clear();
  for (int quest = 0; quest < QuestCV::QuestFullCount; ++quest) UserManager::user->ClearedQuestList.push_back(quest);
  // This untimed load runs once the cleared list is full, and the save follows it, so the timed
  // loads start from a store already written.
  DictionaryManager::Load("");
  UserManager::Save(false);
  std::size_t entries = 0;
  for (auto _ : state) {
    DictionaryManager::Load("");
    entries = DictionaryManager::dictionaryList.size();
  }
  state.counters["entries"] = static_cast<double>(entries);
  engine::Resources::SetRoot(shipped);
  UserManager::user.reset();
  PetManager::Pets.clear();
  DictionaryManager::dictionaryList.clear();
}
// Ten repetitions reported as aggregates give the median that the target is set on.
BENCHMARK(BM_DictionaryRestore)
    ->Name("DictionaryRestore")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
