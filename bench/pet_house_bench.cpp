// The house with every pet kind walking. BM_HouseFrameAllKindsWalking builds scene 3 with its floor
// and 39 walking pets, one of every kind, and keeps each of them walking (a new walk to a free node
// as soon as one ends); one iteration is one engine frame of 1/30 s with the path searches as they
// come, nothing drawn. The figure to keep: a mean of at most 100 us a frame.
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
  WalkingHouse() {
    engine::Log::SetSink([](engine::LogType, const std::string&) {});
    engine::TestDefaults::Apply(1);
    eng = std::make_unique<engine::Engine>();
    PetManager::Pets.clear();
    engine::SceneManager::Register(kHouseScene, "House", QuillbitGameManager::BuildScene);
    engine::SceneManager::LoadScene(kHouseScene);
    eng->StepFrame(kFrame);
    grid = Grid::Instance();
    for (int kind = 0; kind < PetCV::FullCount; ++kind) {
      PetManager::Pets.push_back(std::make_shared<Pet>(kind, true, "PET" + std::to_string(kind)));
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

}  // namespace

BENCHMARK_MAIN();
