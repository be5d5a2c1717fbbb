// Cost of one frame of a drag over the house: the camera's pointer reading, ground rays, pan step,
// corner clamp and zoom, and the tap routing that runs in every frame of a drag (a ray per house
// layer), over about 300 colliders on the house layers. Target: 20 us per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/TimedRuns.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "house/CameraManager.h"
#include "house/QuillbitGameManager.h"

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

}  // namespace

BENCHMARK_MAIN();
