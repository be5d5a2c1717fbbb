// The stations of a chapter at work, headless. BM_StationsFrame: the test chapter on the cooking
// scene scaled to six creators (two automatic, two processing, two made by a tap), eight cookers and eight serving
// places, every cooker kept cooking and every creator producing; each frame one tap goes through the
// controller's ray path, turning in order over the stations and their items, and the engine steps
// one frame of 1/60 s without drawing. The figure to keep: a mean frame of at most 25 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "bench/TycoonBenchStage.h"
#include "tests/tycoon/TycoonStationsChapter.h"
#include "tycoon/TycoonGameManager.h"

namespace {

// A long score stage with no customers, so that the stations alone are measured.
constexpr const char* kStage = "21|1|1|0|100000|0|600|0|1~100000|0|0|0+000000000000000";

void BM_StationsFrame(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  std::unique_ptr<engine::Engine> eng;
  TycoonGameManager* session = EnterCookingStage(eng, kStage, {}, stations_test::Description(6, 8, 8));
  if (!session || !session->controller) {
    state.SkipWithError("the test chapter did not set up");
    return;
  }
  session->GameStart();
  for (int i = 0; i < 600 && !session->IsGame; ++i) eng->StepFrame(1.0f / 60.0f);
  if (!session->IsGame) {
    state.SkipWithError("the game did not start");
    return;
  }
  const auto cookers = engine::FindObjectsOfType<TycoonGameRawmaterialProcessor>();
  const auto creators = engine::FindObjectsOfType<TycoonGameObjectCreator>();
  // What the taps turn over: every creator, its slots, the cookers' items and the plates.
  std::vector<engine::Transform*> targets;
  for (TycoonGameObjectCreator* creator : creators) {
    targets.push_back(creator->transform());
    for (TycoonGameCreatedObject* item : creator->Items) targets.push_back(item->transform());
  }
  for (TycoonGameRawmaterialProcessor* cooker : cookers) targets.push_back(cooker->Items[0]->transform());
  for (TycoonGameSettingPlace* place : engine::FindObjectsOfType<TycoonGameSettingPlace>())
    targets.push_back(place->Item->transform());
  const engine::Camera* camera = session->controller->myCam;

  std::size_t next = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Every cooker busy: a free one gets raw material, a burnt item is thrown out.
    for (TycoonGameRawmaterialProcessor* cooker : cookers) {
      if (!cooker->IsExpsure())
        cooker->Processing(0);
      else if (cooker->level >= 2 && cooker->targetItem)
        cooker->targetItem->ReceiveSuccessCallback();
    }
    // Items taken now and then free their slots, so the creators go on producing.
    if (frames % 20 == 0)
      for (TycoonGameObjectCreator* creator : creators)
        if (!creator->ExposureItems.empty()) creator->ExposureItems.front()->ReceiveSuccessCallback();
    const engine::Vec3 screen = camera->WorldToScreenPoint(targets[next]->position());
    next = (next + 1) % targets.size();
    engine::Input::InjectTouch(0, {screen.x, screen.y}, engine::TouchPhase::Ended);
    eng->StepFrame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["taps"] = static_cast<double>(dynamic_cast<stations_test::TestController*>(session->controller)->hits.size());
  eng.reset();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_StationsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
