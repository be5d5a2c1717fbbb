// Reading another player's public row for a visit: a late-game row (every quest, 40 dressed pets,
// a skin on each of the 36 furniture types), and a hostile 1 MB row of junk, repeats and entries
// out of range. Targets: 50 us and 10 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "backend/PublicUserRow.h"
#include "engine/Log.h"
#include "story/QuestCV.h"

namespace {

struct LateGameRow {
  std::string quests, pets, skins;
  LateGameRow() {
    for (int q = 0; q < QuestCV::QuestFullCount; ++q) quests += (q ? "|" : "") + std::to_string(q);
    for (int p = 0; p < 40; ++p)
      pets += (p ? "|" : "") + std::to_string(p % 39) + "," + std::to_string(p % 28) + "," + std::to_string(p % 26) +
              "," + std::to_string(p % 9);
    for (int t = 1; t <= 36; ++t) skins += (t > 1 ? "|" : "") + std::to_string(t) + "," + std::to_string(t % 4);
  }
};

// About 1 MB over the three texts: every kind of bad entry, over and over.
struct HostileRow {
  std::string quests, pets, skins;
  HostileRow() {
    const char* badQuests[] = {"168", "-5", "x", "1", "99999999999", "", "3,4"};
    const char* badPets[] = {"39,0,0,0", "-2,1,1,1", "3,x,1,1", "5,28,26,9", "7,1,1,1", "", "1,2"};
    const char* badSkins[] = {"0,1", "37,2", "5,-1", "5,3", "junk", "", "2147483648,1"};
    for (std::size_t i = 0; quests.size() + pets.size() + skins.size() < (1u << 20); ++i) {
      quests += std::string(badQuests[i % 7]) + "|";
      pets += std::string(badPets[i % 7]) + "|";
      skins += std::string(badSkins[i % 7]) + "|";
    }
  }
};

void BM_PublicRowLateGame(benchmark::State& state) {
  const LateGameRow row;
  for (auto _ : state) {
    PublicUserRow read = PublicUserRow::Read("Lunapaw", row.quests, row.pets, row.skins);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_PublicRowLateGame)->Unit(benchmark::kMicrosecond);

void BM_PublicRowHostile1MB(benchmark::State& state) {
  const HostileRow row;
  // The one warning per row would go to stderr; it is part of the cost, not of the output.
  const auto previous = engine::Log::SetSink([](engine::LogType, const std::string&) {});
  for (auto _ : state) {
    PublicUserRow read = PublicUserRow::Read("<color=red>Glitchy</color>", row.quests, row.pets, row.skins);
    benchmark::DoNotOptimize(read);
  }
  engine::Log::SetSink(previous);
  state.counters["bytes"] = static_cast<double>(row.quests.size() + row.pets.size() + row.skins.size());
}
BENCHMARK(BM_PublicRowHostile1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
