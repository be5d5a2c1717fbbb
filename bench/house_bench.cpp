// Cost of one frame of a drag over the house: the camera's pointer reading, ground rays, pan step,
// corner clamp and zoom, and the tap routing that runs in every frame of a drag (a ray per house
// layer), over about 300 colliders on the house layers. Target: 20 us per frame.
//
// Cost of one headless frame of 1/30 s of the open lobby of a returning player with 39 pets, one of
// each kind, walking the house after settling. Target: 100 us per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/TimedRuns.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "pets/Pet.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "tycoon/StageInfo.h"

namespace {

using Q = QuillbitGameManager;

CameraManager* MakeRig() {
  CameraManager* manager = Q::BuildCameraRig();
  // Furniture, signs and pets: 300 boxes on the house layers over the floor.
  const int layers[] = {engine::Layers::Obstacle, engine::Layers::OnGridUI, engine::Layers::MapBlock,
                        engine::Layers::PetUI, engine::Layers::Rug};
  unsigned seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
  };
  for (int i = 0; i < 300; ++i) {
    auto* object = engine::GameObject::Create("Collider");
    object->SetLayer(layers[i % 5]);
    object->transform()->SetPosition(Q::HouseOrigin +
                                     engine::Vec3{static_cast<float>(next(46) - 23), 0.5f, static_cast<float>(next(46) - 23)});
    object->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1, 0.8f});
  }
  return manager;
}

void BM_HouseCameraDragFrame(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  CameraManager* manager = MakeRig();
  eng->StepFrame(0);
  // Down, then past the threshold: every measured frame is a drag frame.
  const engine::Vec2 centre{640, 360};
  engine::Input::InjectMouseButton(0, true, centre);
  eng->StepFrame(1.0f / 60.0f);
  engine::Input::InjectMouseMove(centre + engine::Vec2{80, 0});
  eng->StepFrame(1.0f / 60.0f);
  if (!manager->_isPanningSceneStarted) state.SkipWithError("the drag did not start");
  int frame = 0;
  RunTimed(state, [&] {
    // Swinging back and forth keeps the camera inside its corners.
    const float x = 80.0f * static_cast<float>((frame++ % 40) < 20 ? 1 : -1);
    engine::Input::InjectMouseMove(centre + engine::Vec2{x, 10});
    eng->StepFrame(1.0f / 60.0f);
  });
  engine::Log::SetSink({});
}
BENCHMARK(BM_HouseCameraDragFrame)->MinTime(1.0);

void BM_HouseLobbyFrame(benchmark::State& state) {
  constexpr float kFrame = 1.0f / 30.0f;
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(7);
  {
    auto eng = std::make_unique<engine::Engine>();
    // A returning player back from a chapter: the later entry opens the lobby at once.
    UserManager::user = std::make_unique<User>();
    UserManager::user->ClearedQuestList = {0, 1, 2};
    UserManager::user->PlayedStageInfo = {StageInfo(0, 3), StageInfo(1, 3)};
    UserManager::user->dailyRewardLastReceiveTime = engine::DeviceClock::Now();
    PetManager::Pets.clear();
    for (int kind = 0; kind < PetCV::FullCount; ++kind)
      PetManager::Pets.push_back(std::make_shared<Pet>(kind, true, "PET" + std::to_string(kind)));
    engine::SceneManager::Register(3, "House", QuillbitGameManager::BuildScene);
    engine::SceneManager::LoadScene(3);
    for (int i = 0; i < 90; ++i) eng->StepFrame(kFrame);
    const MainUIManager* lobby = MainUIManager::Instance();
    if (!lobby || lobby->Btn_TitleBlock->gameObject()->activeSelf() || lobby->eventIconSpawner == nullptr)
      state.SkipWithError("the lobby did not open");
    RunTimed(state, [&] { eng->StepFrame(kFrame); });
    state.counters["pets"] = static_cast<double>(PetManager::Pets.size());
  }
  PetManager::Pets.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_HouseLobbyFrame)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
