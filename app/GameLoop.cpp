#include "app/GameLoop.h"

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/ConsoleLog.h"
#include "app/PopupOpener.h"
#include "app/ReturningPlayer.h"
#include "app/ScreenReport.h"
#include "app/SceneTable.h"
#include "app/ScreenFrame.h"
#include "app/StartUpAnswers.h"
#include "app/TitleTapper.h"
#include "app/StageEntry.h"
#include "app/StageRun.h"
#include "app/WindowFrontEnd.h"
#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/render/SpriteNameCollector.h"
#include "engine/render/Texture2D.h"
#include "sdk/purchase/BillingService.h"
#include "sdk/signin/SignInLedger.h"

namespace app {
namespace {

float FrameSeconds() { return 1.0f / static_cast<float>(std::max(1, engine::Application::targetFrameRate)); }

// Headless frames up to the asked game time, then the screen as a PNG.
int TakeScreenshot(engine::Engine& engine, const CommandLine& options) {
  while (!engine::Application::IsQuitRequested() && engine.time().time < options.at - 1e-9)
    engine.StepFrame(FrameSeconds());
  if (engine.time().frameCount == 0) engine.StepFrame(FrameSeconds());
  engine::Texture2D image(engine::Screen::width, engine::Screen::height);
  ScreenFrame::Draw(image);
#ifdef QUILLBIT_DEV_TOOLS
  if (!options.screenReport.empty() && !ScreenReport::Write(options.screenReport)) return 1;
#endif
  engine.SendApplicationQuit();
  if (!image.SavePNG(options.screenshot)) {
    std::fprintf(stderr, "quillbit: cannot write the screenshot %s\n", options.screenshot.c_str());
    return 1;
  }
  std::printf("quillbit: wrote %s at %.2f s of game time\n", options.screenshot.c_str(), engine.time().time);
  return 0;
}

}  // namespace

int RunGame(const CommandLine& options) {
#ifdef QUILLBIT_DEV_TOOLS
  // A recorded stage plays in an engine of its own, with nothing of the player's data folder.
  if (!options.replay.empty()) {
    std::string error;
    const auto replay = StageReplay::Load(options.replay, error);
    if (!replay) {
      std::fprintf(stderr, "quillbit: %s\n", error.c_str());
      return 2;
    }
    return PlayReplay(*replay, !options.headless);
  }
#endif
#ifdef QUILLBIT_DEV_TOOLS
  ConsoleLog::Install(true);
#else
  ConsoleLog::Install(options.verbose);
#endif
  engine::Application::ApplyEnvironment();
  engine::Application::persistentDataPath = options.dataDir;
  std::error_code error;
  std::filesystem::create_directories(options.dataDir, error);
  if (error) {
    std::fprintf(stderr, "quillbit: cannot create the data folder %s: %s\n", options.dataDir.c_str(),
                 error.message().c_str());
    return 1;
  }
  if (!engine::Prefs::Open((std::filesystem::path(options.dataDir) / "settings.db").string())) {
    std::fprintf(stderr, "quillbit: cannot open the stored settings in %s\n", options.dataDir.c_str());
    return 1;
  }
  // Every way out of the program closes the stored settings last, after the engine and the backend,
  // so the file itself holds everything and the -wal is left empty.
  struct ClosePrefs {
    ~ClosePrefs() { engine::Prefs::Close(); }
  } closePrefs;

#ifdef QUILLBIT_DEV_TOOLS
  // Names are collected from the first frame and written on every way out.
  struct WriteNames {
    std::string path;
    ~WriteNames() {
      if (path.empty()) return;
      if (engine::SpriteNameCollector::WriteTsv(path) < 0)
        std::fprintf(stderr, "quillbit: cannot write the names to %s\n", path.c_str());
    }
  } writeNames{options.collectNames};
  if (!options.collectNames.empty()) engine::SpriteNameCollector::Enable(true);
  if (options.returningPlayer && ReturningPlayer::SeedWhenMissing())
    std::printf("quillbit: saved a returning player in %s\n", options.dataDir.c_str());
#endif

  // The sign-in providers keep who is signed in on this device, as the real ones do.
  sdk::SignInLedger::Open((std::filesystem::path(options.dataDir) / "signin.json").string());
  // The store's billing service keeps the orders paid on this device and their receipts.
  sdk::purchase::BillingService::Get().Open((std::filesystem::path(options.dataDir) / "purchases.json").string());
  // The backend service keeps its accounts and rows next to the stored settings.
  // The local service starts with the shipped seed content (charts, a coupon, a post, the version).
  if (options.backend.empty()) {
    BackendConnection::Open({(std::filesystem::path(options.dataDir) / "backend.db").string(), 0, "",
                             (engine::Resources::Root() / "backend" / "seed.json").string()});
  } else {
    std::printf("backend: %s\n", options.backend.c_str());
    std::fflush(stdout);
    // Told from the transport's thread; the start-up goes on offline as without a network.
    BackendConnection::OpenServer(
        {options.backend, options.backendCa, "", [url = options.backend, told = std::make_shared<std::atomic<bool>>(false)](bool answering) {
           if (answering || told->exchange(true)) return;
           std::printf("backend: %s does not answer; playing offline\n", url.c_str());
           std::fflush(stdout);
         }});
  }
  // Closed on every way out, after the engine (declared below) has gone.
  struct CloseBackend {
    ~CloseBackend() { BackendConnection::Close(); }
  } closeBackend;

  engine::Engine engine;
  RegisterScenes();
  engine::SceneManager::sceneLoaded().Add([](int index) {
    std::printf("scene %d %s\n", index, engine::SceneManager::SceneName(index).c_str());
    // By the house scene the backend session has settled and the clock has been measured.
    if (index == kHouseScene)
      if (BackendManager* backend = BackendManager::Instance())
        std::printf("server time gap %d s\n", backend->TimeGap);
    std::fflush(stdout);
  });
  if (options.acceptTerms) StartUpAnswers::Install();
#ifdef QUILLBIT_DEV_TOOLS
  if (options.tapTitle) TitleTapper::Install();
  if (!options.open.empty()) PopupOpener::Install(options.open);
  if (options.stageIndex >= 0) StageEntry::Install(options.stageIndex, options.stageSubIndex);
#endif
  engine::SceneManager::LoadScene(kLogoScene);

  if (!options.screenshot.empty()) return TakeScreenshot(engine, options);

  if (!options.headless) {
    std::string why;
    if (WindowFrontEnd::DisplayAvailable(&why)) {
      WindowFrontEnd window(engine);
      std::string error;
      if (window.Open(error)) {
        window.OpenAudio(AudioDevice::SoundFolder());
        std::printf("quillbit: playing in a %dx%d window (Esc is the back key)\n", engine::Screen::width,
                    engine::Screen::height);
        std::fflush(stdout);
        window.Run(options.seconds);
        return 0;
      }
      why = error;
    }
    std::printf("quillbit: no window (%s); running headless on the real clock\n", why.c_str());
    std::fflush(stdout);
  }

  auto last = std::chrono::steady_clock::now();
  while (!engine::Application::IsQuitRequested() &&
         (!options.seconds || engine.time().time < *options.seconds - 1e-9)) {
    // The game changes the target frame rate (60 in game scenes, 30 in the house).
    const float frame = FrameSeconds();
    // A backend server answers on the real clock, so a headless run with one is paced like a window.
    if (options.headless && options.backend.empty()) {
      engine.StepFrame(frame);
      continue;
    }
    // Paced to the target frame rate on the real clock.
    const auto next = last + std::chrono::duration<double>(frame);
    std::this_thread::sleep_until(next);
    const auto now = std::chrono::steady_clock::now();
    engine.StepFrame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  engine.SendApplicationQuit();
  return 0;
}

}  // namespace app
