// Path searches on the shipped house floor. BM_HouseAStar runs one search of the game's Pathfinding
// (without the request queue's frame wait) per iteration, cycling through a fixed seeded list of
// start and target nodes; BM_ReferenceAStar runs a plain binary-heap A* (priority queue, g-score and
// closed arrays; the same neighbours, step cost and heuristic) over the same pairs. Both are checked
// to find paths of equal cost before they are timed. The figure to keep: BM_HouseAStar no slower than
// BM_ReferenceAStar. BM_HouseGridBuild rebuilds the house grid from its colliders: at most 10 ms.
#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <queue>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SeededRandom.h"
#include "engine/TestDefaults.h"
#include "house/HouseLayout.h"
#include "pets/Grid.h"
#include "pets/Node.h"
#include "pets/Pathfinding.h"

namespace {

constexpr int kPairs = 256;

struct HouseFloor {
  HouseFloor() {
    engine::Log::SetSink([](engine::LogType, const std::string&) {});
    engine::TestDefaults::Apply(1);
    eng = std::make_unique<engine::Engine>();
    const auto layout = HouseLayout::Load();
    auto* root = HouseLayout::BuildFloor(layout.value_or(engine::Json::object()));
    grid = root->GetComponent<Grid>();
    search = root->GetComponent<Pathfinding>();
    std::vector<Node*> walkable;
    for (int x = 0; x < grid->GridSizeX(); ++x)
      for (int y = 0; y < grid->GridSizeY(); ++y)
        if (grid->At(x, y).type == GridType::walkable) walkable.push_back(&grid->At(x, y));
    engine::SeededRandom random(2026);
    while (static_cast<int>(pairs.size()) < kPairs) {
      Node* from = walkable[static_cast<std::size_t>(random.Range(0, static_cast<int>(walkable.size())))];
      Node* to = walkable[static_cast<std::size_t>(random.Range(0, static_cast<int>(walkable.size())))];
      if (from != to) pairs.emplace_back(from, to);
    }
  }
  ~HouseFloor() {
    eng.reset();
    engine::Log::SetSink({});
  }

  std::unique_ptr<engine::Engine> eng;
  Grid* grid = nullptr;
  Pathfinding* search = nullptr;
  std::vector<std::pair<Node*, Node*>> pairs;
};

// The cost of the path the last search left in the parent links, from its end back to its start.
int ChainCost(const Node& start, const Node& end) {
  int cost = 0;
  for (const Node* node = &end; node != &start; node = node->parent)
    cost += Pathfinding::GetDistance(*node->parent, *node) + node->movementPenalty;
  return cost;
}

// The plain A*: lazy deletion from a std::priority_queue keyed by (f, h), g-scores and a closed
// flag per node. Answers the path cost, or -1 when the target is unreachable.
class ReferenceAStar {
 public:
  explicit ReferenceAStar(Grid& grid)
      : grid_(grid), sizeX_(grid.GridSizeX()), sizeY_(grid.GridSizeY()),
        g_(static_cast<std::size_t>(grid.MaxSize())), closed_(static_cast<std::size_t>(grid.MaxSize())) {}

  int Cost(const Node& start, const Node& target) {
    std::fill(g_.begin(), g_.end(), INT_MAX);
    std::fill(closed_.begin(), closed_.end(), 0);
    using Entry = std::tuple<int, int, int>;  // f, h, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int startIndex = Index(start.gridX, start.gridY), targetIndex = Index(target.gridX, target.gridY);
    g_[static_cast<std::size_t>(startIndex)] = 0;
    const int h0 = Pathfinding::GetDistance(start, target);
    open.emplace(h0, h0, startIndex);
    while (!open.empty()) {
      const int current = std::get<2>(open.top());
      open.pop();
      if (closed_[static_cast<std::size_t>(current)]) continue;
      closed_[static_cast<std::size_t>(current)] = 1;
      if (current == targetIndex) return g_[static_cast<std::size_t>(current)];
      const int cx = current / sizeY_, cy = current % sizeY_;
      const Node& from = grid_.At(cx, cy);
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int x = cx + dx, y = cy + dy;
          if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= sizeX_ || y >= sizeY_) continue;
          const Node& next = grid_.At(x, y);
          const int index = Index(x, y);
          if (next.type == GridType::block || closed_[static_cast<std::size_t>(index)]) continue;
          const int cost = g_[static_cast<std::size_t>(current)] + Pathfinding::GetDistance(from, next) + next.movementPenalty;
          if (cost < g_[static_cast<std::size_t>(index)]) {
            g_[static_cast<std::size_t>(index)] = cost;
            const int h = Pathfinding::GetDistance(next, target);
            open.emplace(cost + h, h, index);
          }
        }
    }
    return -1;
  }

 private:
  int Index(int x, int y) const { return x * sizeY_ + y; }
  Grid& grid_;
  int sizeX_, sizeY_;
  std::vector<int> g_;
  std::vector<unsigned char> closed_;
};

// Both searches agree on every pair's cost; false (with the state's error) when one does not.
bool SameCosts(HouseFloor& floor, benchmark::State& state) {
  ReferenceAStar reference(*floor.grid);
  for (const auto& [from, to] : floor.pairs) {
    const auto result = floor.search->Search(from->worldPosition, to->worldPosition, false);
    const int expected = reference.Cost(*from, *to);
    if (!result.success || expected < 0 || ChainCost(*from, *to) != expected) {
      state.SkipWithError("the two searches disagree on a path cost");
      return false;
    }
  }
  return true;
}

void BM_HouseAStar(benchmark::State& state) {
  HouseFloor floor;
  if (!SameCosts(floor, state)) return;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& [from, to] = floor.pairs[next++ % floor.pairs.size()];
    auto result = floor.search->Search(from->worldPosition, to->worldPosition, false);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HouseAStar)->Unit(benchmark::kMicrosecond);

void BM_ReferenceAStar(benchmark::State& state) {
  HouseFloor floor;
  if (!SameCosts(floor, state)) return;
  ReferenceAStar reference(*floor.grid);
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& [from, to] = floor.pairs[next++ % floor.pairs.size()];
    benchmark::DoNotOptimize(reference.Cost(*from, *to));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceAStar)->Unit(benchmark::kMicrosecond);

void BM_HouseGridBuild(benchmark::State& state) {
  HouseFloor floor;
  for (auto _ : state) floor.grid->UpdateGrid();
  state.counters["nodes"] = floor.grid->MaxSize();
}
BENCHMARK(BM_HouseGridBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
