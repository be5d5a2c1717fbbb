// The house with every pet kind walking. BM_HouseFrameAllKindsWalking builds scene 3 with its floor
// and 39 walking pets, one of every kind, and keeps each of them walking (a new walk to a free node
// as soon as one ends); one iteration is one engine frame of 1/30 s with the path searches as they
// come, nothing drawn. The figure to keep: a mean of at most 100 us a frame.
// BM_HouseFrameFortyPetsDrawn: 40 walking pets (every kind, and the first again), one iteration a frame
// of poses stepped and the screen drawn into a 1280x720 target. The figure to
// keep: a median of at most 2 ms a frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "house/QuillbitGameManager.h"
#include "pets/Grid.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/PetMove.h"
#include "pets/QuillbitGenerator.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kHouseScene = 3;

struct WalkingHouse {
  explicit WalkingHouse(int count = PetCV::FullCount) {
    engine::Log::SetSink([](engine::LogType, const std::string&) {});
    engine::TestDefaults::Apply(1);
    eng = std::make_unique<engine::Engine>();
    PetManager::Pets.clear();
    engine::SceneManager::Register(kHouseScene, "House", QuillbitGameManager::BuildScene);
    engine::SceneManager::LoadScene(kHouseScene);
    eng->StepFrame(kFrame);
    grid = Grid::Instance();
    for (int i = 0; i < count; ++i) {
      const int kind = i % PetCV::FullCount;
      PetManager::Pets.push_back(std::make_shared<Pet>(kind, true, "PET" + std::to_string(i)));
      PetAI* pet = QuillbitGenerator::Instance()->CreatePetAI(*PetManager::Pets.back(), grid->GetMoveValidVector());
      // Out of its behaviour loop: the benchmark keeps it walking.
      pet->AIStop();
      pet->GetMyAnim()->Walk();
      pets.push_back(pet);
      WalkOn(pet);
    }
  }
  ~WalkingHouse() {
    pets.clear();
    eng.reset();
    PetManager::Pets.clear();
    engine::Log::SetSink({});
  }

  void WalkOn(PetAI* pet) {
    Node* node = grid->GetMoveValidNode();
    pet->myNode = node;
    engine::Ref<PetAI> walking(pet);
    pet->GetComponent<PetMove>()->WalkToPosition(node->worldPosition, 1, [this, walking](bool) {
      if (PetAI* again = walking.get()) {
        ++walks;
        WalkOn(again);
      }
    }, false);
  }

  std::unique_ptr<engine::Engine> eng;
  Grid* grid = nullptr;
  std::vector<PetAI*> pets;
  long walks = 0;
};

void BM_HouseFrameAllKindsWalking(benchmark::State& state) {
  WalkingHouse house;
  // Every pet under way and the first searches done before timing.
  for (int frame = 0; frame < 120; ++frame) house.eng->StepFrame(kFrame);
  const long walksBefore = house.walks;
  for (auto _ : state) house.eng->StepFrame(kFrame);
  state.counters["pets"] = static_cast<double>(house.pets.size());
  state.counters["walks_ended"] = static_cast<double>(house.walks - walksBefore);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HouseFrameAllKindsWalking)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_HouseFrameFortyPetsDrawn(benchmark::State& state) {
  WalkingHouse house(40);
  engine::Texture2D frame(1280, 720);
  for (int frame_index = 0; frame_index < 120; ++frame_index) house.eng->StepFrame(kFrame);
  engine::Renderer::RenderScreen(frame);  // every picture decoded before timing
  for (auto _ : state) {
    house.eng->StepFrame(kFrame);
    engine::Renderer::RenderScreen(frame);
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["pets"] = static_cast<double>(house.pets.size());
}
BENCHMARK(BM_HouseFrameFortyPetsDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
