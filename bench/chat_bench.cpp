// A burst of chat on the open chat screen: one fixed step whose poll hands 1,000 lines to the screen,
// which fills its 30 line objects in rotation and lays them out at the end of the frame. The figure
// to keep: at most 5 ms of wall time for the step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "backend/BackendChatManager.h"
#include "backend/BackendChatUI.h"
#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TestDefaults.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/ChatEvent.h"

namespace {

void BM_ChatBurstOnOpenScreen(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  BackendConnection::Open({"", 1, "", ""});
  auto eng = std::make_unique<engine::Engine>();
  BackendManager::FindOrCreate()->ShowLog = false;
  sdk::BackendClient& client = *BackendConnection::Client();
  client.Initialize();
  client.CustomSignUp("bench-device", "bench-password");
  client.CreateNickname("Bencher");
  BackendManager::IsLoggedIn = true;
  auto* chat = engine::GameObject::Create("BackendChatManager")->AddComponent<BackendChatManager>();
  chat->IsShowLog = false;
  chat->SetHandlers();
  auto* screen = engine::Resources::Instantiate<BackendChatUI>(BackendChatUI::TemplatePath);
  screen->OpenChatUI();
  eng->StepFrame(0.02f);
  if (!chat->IsConnect) state.SkipWithError("the chat did not join");

  sdk::ChatEvent line;
  line.type = sdk::ChatEventType::Chat;
  line.member = {"<color=#FF0000>Other</color>", true};
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      line.message = "line number " + std::to_string(i) + " of the burst<br>with markup";
      client.ScriptChatEvent(line);
    }
    const auto start = std::chrono::steady_clock::now();
    eng->StepFrame(0.02f);  // exactly one fixed step
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["lines_shown"] = static_cast<double>(screen->Tf_Contents->childCount());
  BackendManager::IsLoggedIn = false;
  eng.reset();
  BackendConnection::Close();
}
BENCHMARK(BM_ChatBurstOnOpenScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
