// Cost of drawing one 1280 x 720 window frame (what the cameras show, as app::ScreenFrame draws it for
// the window and for --screenshot) on the start-up screens of a fresh install: the logos, the consent
// popup, the loading bar and the house; and (developer builds) the lobby a returning player taps
// into through the title. Drawing alone: no upload to the window, no frame step. LobbyPictures draws
// the lobby with pictures: the build's art folder, and a made-up picture for every other sprite name
// on the screen (padded to ~200 pictures, the panels and buttons 9-sliced); "cacheMB" is what the
// decoded pictures hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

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
#include "bench/BenchFolder.h"
#include "engine/render/Drawable.h"
#include "engine/render/PictureTable.h"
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
  bool pictures = false;
};

// A picture folder for what is on screen now: the build's pictures by their own files, and a soft
// gradient with an outline for every other name a drawable shows, at the size it is drawn.
void MakePictures(const BenchFolder& folder) {
  using nlohmann::json;
  json pictures = json::array();
  json aliases = json::object();
  std::set<std::string> named;
  const std::string built = engine::PictureTable::DefaultFolder();
  if (std::ifstream in(built + "/manifest.json"); in) {
    const json manifest = json::parse(in, nullptr, false);
    if (manifest.is_object() && manifest["pictures"].is_array()) {
      for (json entry : manifest["pictures"]) {
        entry["file"] = built + "/" + entry.value("file", "");
        named.insert(entry.value("name", ""));
        pictures.push_back(entry);
      }
      if (manifest["aliases"].is_object()) aliases = manifest["aliases"];
      for (auto it = aliases.begin(); it != aliases.end(); ++it) named.insert(it.key());
    }
  }
  std::vector<std::pair<std::string, engine::Vec2>> wanted;
  for (const auto& object : engine::Engine::Current().objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* drawable = dynamic_cast<const engine::Drawable*>(component.get());
      if (!drawable || !drawable->DrawVisible() || drawable->DrawTextRun()) continue;
      const std::string name = drawable->DrawLabel();
      if (!name.empty() && named.insert(name).second) wanted.push_back({name, drawable->DrawSize()});
    }
  }
  for (int extra = 0; wanted.size() < 200; ++extra) wanted.push_back({"bench_extra_" + std::to_string(extra), {64, 64}});
  for (const auto& [name, size] : wanted) {
    const int w = std::clamp(static_cast<int>(size.x), 8, 1280), h = std::clamp(static_cast<int>(size.y), 8, 720);
    engine::Texture2D image(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
        image.SetPixel(x, y, rim ? engine::Color(0.35f, 0.23f, 0.16f, 1)
                                 : engine::Color(1, 0.8f + 0.2f * y / h, 0.6f + 0.3f * x / w, 0.9f));
      }
    }
    std::string file;
    for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '-';
    file += ".png";
    image.SavePNG(folder.File(file));
    json entry = {{"name", name}, {"group", "bench"}, {"file", file}, {"size", {w, h}}};
    const bool sliced = name.find("btn") != std::string::npos || name.find("panel") != std::string::npos ||
                        name.find("popup") != std::string::npos || name.find("bg") != std::string::npos;
    if (sliced && w >= 32 && h >= 32) entry["border"] = {12, 12, 12, 12};
    pictures.push_back(entry);
  }
  std::ofstream(folder.File("manifest.json")) << json{{"version", 1}, {"pictures", pictures}, {"aliases", aliases}}.dump();
}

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

    BenchFolder art;
    if (screen.pictures) {
      MakePictures(art);
      engine::PictureTable::Shared().SetFolder(art.File(""));
    }
    engine::Texture2D frame(1280, 720);
    app::ScreenFrame::Draw(frame);  // warms the glyph cache and decodes the pictures
    for (auto _ : state) {
      app::ScreenFrame::Draw(frame);
      benchmark::DoNotOptimize(frame.data());
    }
    state.counters["scene"] = engine::SceneManager::GetActiveSceneBuildIndex();
    state.counters["drawables"] = CountDrawables();
    state.counters["pictures"] = static_cast<double>(engine::PictureTable::Shared().size());
    state.counters["cacheMB"] = engine::PictureTable::Shared().CachedBytes() / 1048576.0;
    engine::PictureTable::Shared().SetFolder({});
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
BENCHMARK_CAPTURE(BM_FrameDraw, LobbyPictures, Screen{true, app::kHouseScene, 5.0, true, true})
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
