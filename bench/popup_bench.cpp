// Opening and closing a popup through the factory: the message template built, placed and
// initialised (texts, back-key entry, open sound, count, camera block), answered (click and close
// sounds, count, camera release, close hook), and the frame that removes it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TestDefaults.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/Popup_Message.h"

namespace {

void BM_OpenAndClosePopup(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
  Localization::Instance();  // the table loads once, as in the game
  eng->StepFrame(1.0f / 60.0f);
  for (auto _ : state) {
    Popup_Message* popup = PopupAdministrator::CreateYesNoPopup("Title", "Are you sure?", "Yes", "No",
                                                                {0, 0, -900}, [](bool) {}, false, false);
    popup->Yes();
    eng->StepFrame(1.0f / 60.0f);
  }
  if (PopupAdministrator::PopupOpenCount != 0) state.SkipWithError("a popup stayed counted");
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_OpenAndClosePopup)->Unit(benchmark::kMicrosecond);

// The same with the popup left open over the frames of its opening animation, as a player sees it.
void BM_OpenAnimateAndClosePopup(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  Localization::Instance();
  eng->StepFrame(1.0f / 60.0f);
  for (auto _ : state) {
    Popup_Message* popup =
        PopupAdministrator::CreateYesNoPopup("", "Are you sure?", "Yes", "No", {0, 0, -900}, {}, true, false);
    for (int frame = 0; frame < 15; ++frame) eng->StepFrame(1.0f / 60.0f);  // the 0.2 s punch
    popup->No();
    eng->StepFrame(1.0f / 60.0f);
  }
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_OpenAnimateAndClosePopup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
