// Cost of drawing one 1280 x 720 window frame (what the cameras show, as app::ScreenFrame draws it for
// the window and for --screenshot) on the start-up screens of a fresh install: the logos, the consent
// popup, the loading bar and the house; and (developer builds) the lobby a returning player taps
// into through the title. Drawing alone: no upload to the window, no frame step.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/ReturningPlayer.h"
#include "app/SceneTable.h"
#include "app/ScreenFrame.h"
#include "app/StartUpAnswers.h"
#include "app/TitleTapper.h"
#include "backend/BackendConnection.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture2D.h"

namespace {

int CountDrawables() {
  int count = 0;
  for (const auto& object : engine::Engine::Current().objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* drawable = dynamic_cast<const engine::Drawable*>(component.get());
      if (drawable && drawable->DrawVisible()) ++count;
    }
  }
  return count;
}

struct Screen {
  bool answer;      // answer the first start's questions (as --accept-terms does)
  int scene;        // run until this scene is active ...
  double settle;    // ... and then this many more seconds
  bool lobby = false;  // a returning player who taps through the title (developer builds)
};

// The game from a fresh start, run headless at 60 frames a second to the screen asked for.
void BM_FrameDraw(benchmark::State& state, Screen screen) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(12345);
  BackendConnection::Open({"", 1, "", ""});
  {
    auto eng = std::make_unique<engine::Engine>();
    app::RegisterScenes();
    if (screen.answer) app::StartUpAnswers::Install();
#ifdef QUILLBIT_DEV_TOOLS
    if (screen.lobby) {
      app::ReturningPlayer::SeedWhenMissing();
      app::TitleTapper::Install();
    }
#endif
    engine::SceneManager::LoadScene(app::kLogoScene);
    const auto step = [&] { eng->StepFrame(1.0f / 60.0f); };
    while (eng->time().time < 60 && engine::SceneManager::GetActiveSceneBuildIndex() != screen.scene) step();
    const double until = eng->time().time + screen.settle;
    while (eng->time().time < until) step();

    engine::Texture2D frame(1280, 720);
    app::ScreenFrame::Draw(frame);  // warms the glyph cache
    for (auto _ : state) {
      app::ScreenFrame::Draw(frame);
      benchmark::DoNotOptimize(frame.data());
    }
    state.counters["scene"] = engine::SceneManager::GetActiveSceneBuildIndex();
    state.counters["drawables"] = CountDrawables();
  }
  BackendConnection::Close();
  engine::Log::SetSink({});
}
BENCHMARK_CAPTURE(BM_FrameDraw, Logo, Screen{false, app::kLogoScene, 1.0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameDraw, Consent, Screen{false, app::kLogoScene, 4.0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameDraw, Loading, Screen{true, app::kLoadingScene, 0.3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameDraw, House, Screen{true, app::kHouseScene, 1.0})->Unit(benchmark::kMillisecond);
#ifdef QUILLBIT_DEV_TOOLS
// The title appears for 1 s, the touch and the curtain take under 2 s more.
BENCHMARK_CAPTURE(BM_FrameDraw, Lobby, Screen{true, app::kHouseScene, 5.0, true})->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
