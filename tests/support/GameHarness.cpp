/*
 * Runs the whole game engine inside a test, one frame at a time, and offers input, waiting and
 * lookup on top of that. Construction redirects the log, returns the static state of the services
 * to a fresh start and only then creates the engine; destruction lets the services finish before
 * the engine goes. Touches and keys are injected and then given frames to act, and waits are
 * measured on the engine's unscaled time.
 */
#include "tests/support/GameHarness.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "app/SceneTable.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TestDefaults.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UIInput.h"
#include "engine/Application.h"
#include "sdk/ads/RewardedVideoService.h"
#include "sdk/analytics/EventAnalytics.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/analytics/InstallAttribution.h"
#include "platform/KRVMAgent.h"
#include "platform/KRVMSetting.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/VantrelleUtils.h"
#include "sdk/crosspromo/PromoLibrary.h"
#include "sdk/native/JavaWorld.h"
#include "sdk/notification/LocalNotifications.h"
#include "sdk/purchase/BillingService.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/OsAccountSignIn.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "sdk/social/SocialSdk.h"
#include "sdk/achievements/AchievementService.h"
#include "shell/PopupAdministrator.h"
#include "shell/StaticSetting.h"

namespace test {

GameHarness::GameHarness() : GameHarness(Options{}) {}

// The log sink goes in first, so lines written during the resets below are kept too. It captures
// this harness, which is why the destructor has to put the previous sink back.
GameHarness::GameHarness(Options options) {
  // Lines are kept for the test to read; QUILLBIT_TEST_LOG=1 also prints them.
  previousSink_ = engine::Log::SetSink([this](engine::LogType type, const std::string& text) {
    logs_.push_back({type, text});
    if (std::getenv("QUILLBIT_TEST_LOG")) std::fprintf(stderr, "[%s] %s\n", engine::LogTypeName(type), text.c_str());
  });
  engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR);
  engine::TestDefaults::Apply(options.seed);
  // Static state outlives a single harness, and tests in one program would otherwise see what an
  // earlier one left behind.
  StaticSetting::ResetForTests();
  // The sign-in providers keep their state in memory, fresh for every test.
  sdk::SignInLedger::ResetForTests();
  sdk::GamesSignIn::ResetForTests();
  sdk::OsAccountSignIn::ResetForTests();
  sdk::SocialSdk::ResetForTests();
  sdk::AchievementService::ResetForTests();
  sdk::SoftKeyboardPlugin::ResetForTests();
  // The phone's services: a fresh Java world with its shared storage in the test's data folder.
  sdk::native::JavaWorld::Get().Reset(engine::Application::persistentDataPath);
  // The cross-promotion library and the kit over it start again from nothing.
  sdk::crosspromo::PromoLibrary::Get().Reset();
  // The rewarded-video service: nothing initialised, loads and shows without waiting.
  sdk::ads::RewardedVideoService::Get().Reset();
  // The store's billing service: nothing connected, no orders, in memory.
  sdk::purchase::BillingService::Get().Reset();
  KRVMAgent::ResetForTests();
  KRVMSetting::ResetForTests();
  MainThreadDispatcher::ResetForTests();
  VantrelleUtils::ResetForTests();
  sdk::LocalNotifications::ResetForTests();
  sdk::EventAnalytics::ResetForTests();
  sdk::GameAnalytics::ResetForTests();
  sdk::InstallAttribution::ResetForTests();
  PopupAdministrator::PopupOpenCount = 0;  // popups of an earlier test never closed
  // Created after the resets, so its start does not meet the state of an earlier test.
  engine_ = std::make_unique<engine::Engine>();
  if (options.registerScenes) app::RegisterScenes();
}

GameHarness::~GameHarness() {
  // Nothing of this test may still run on the phone's threads once its engine is gone.
  sdk::native::JavaWorld::Get().Flush();
  sdk::crosspromo::PromoLibrary::Get().Flush();
  sdk::ads::RewardedVideoService::Get().Flush();
  sdk::purchase::BillingService::Get().Flush();
  sdk::EventAnalytics::WaitForChecks();
  // The engine goes before the sink is put back, so lines logged while it is torn down still land
  // in logs_.
  engine_.reset();
  engine::Log::SetSink(std::move(previousSink_));
}

void GameHarness::Step(float dt) { engine_->StepFrame(dt); }

void GameHarness::Steps(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

// A frame exactly as long as the engine's own fixed step, read at the time of the call.
void GameHarness::StepFixed() { Step(engine_->time().fixedDeltaTime); }

// Counts unscaled time, so a game that slows or stops its time scale cannot keep this running.
// Part frames round up: 0.05 seconds in frames of 0.02 takes three frames, and 0 seconds takes
// none.
void GameHarness::RunFor(double seconds, float dt) {
  // Float frame lengths sum to just under round targets (five 0.02 f frames fall short of 0.1);
  // a thousandth of a frame of slack keeps RunFor(0.1, 0.02f) at five frames.
  const double end = engine_->time().unscaledTime + seconds - dt * 1e-3;
  while (engine_->time().unscaledTime < end) Step(dt);
}

bool GameHarness::RunUntil(const std::function<bool()>& predicate, double limitSeconds, float dt) {
  const double end = engine_->time().unscaledTime + limitSeconds;
  // Asked before the first frame, so a condition that already holds costs no time, and asked again
  // after the last frame before giving up. A limit of 0 asks once without stepping.
  while (!predicate()) {
    if (engine_->time().unscaledTime >= end) return false;
    Step(dt);
  }
  return true;
}

bool GameHarness::LoadScene(int buildIndex) {
  engine::SceneManager::LoadScene(buildIndex);
  Step();
  // Compared only after a frame has run, so false means that the requested scene was not the
  // active one by then.
  return engine::SceneManager::GetActiveSceneBuildIndex() == buildIndex;
}

void GameHarness::Touch(float x, float y) {
  // The two phases go into separate frames, so code that looks at input once a frame sees the
  // touch begin and then end.
  engine::Input::InjectTouch(0, {x, y}, engine::TouchPhase::Began);
  Step();
  engine::Input::InjectTouch(0, {x, y}, engine::TouchPhase::Ended);
  Step();
}

void GameHarness::PressBack() {
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  Step();
  // The release gets its own frame, so the key is not left down and the next call counts as a new
  // press.
  engine::Input::InjectKey(engine::KeyCode::Escape, false);
  Step();
}

#ifdef QUILLBIT_DEV_TOOLS
bool GameHarness::PressGuiButton(const std::string& label) {
  const auto drawn = engine::ImmediateGui::DrawnLabels();
  // The label must be among those drawn, otherwise the press would have no button to meet. The
  // frame stepped afterwards lets the button's code run with the press.
  if (std::find(drawn.begin(), drawn.end(), label) == drawn.end()) return false;
  engine::ImmediateGui::PressByLabel(label);
  Step();
  return true;
}
#endif

bool GameHarness::Press(std::string_view objectPath, std::string_view handlerName) {
  engine::GameObject* object = Find(objectPath);
  // Calls the handler directly, without the button lookup and the input block that PressButton
  // respects. No frame is stepped here, so later effects need a Step from the caller.
  return object && object->SendMessage(handlerName);
}

bool GameHarness::Press(engine::Component* component, std::string_view handlerName) {
  return engine::CallHandler(component, handlerName);
}

void GameHarness::Pause(double seconds) {
  engine_->SetApplicationPause(true);
  // The clocks move between pause and resume, so code that runs on resume already sees the time
  // away: Pause(60) puts the device clock 60 seconds on while no frame is stepped.
  engine::TestDefaults::AdvanceDeviceClock(seconds);
  for (const auto& advance : pausedClocks_) advance(seconds);
  engine_->SetApplicationPause(false);
}

bool GameHarness::PressButton(std::string_view objectPath) {
  engine::GameObject* object = Find(objectPath);
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  // Blocked input refuses the press just as a missing button does, so false alone does not tell
  // which it was.
  if (!button || engine::ui::UIInput::IsBlocked()) return false;
  return button->Fire();
}

bool GameHarness::IsShown(std::string_view objectPath) const {
  engine::GameObject* object = Find(objectPath);
  // An active object can still be invisible, so each drawable on it is asked as well. Children are
  // not looked at, and an active object without a drawable counts as shown.
  if (!object || !object->activeInHierarchy()) return false;
  for (const auto* drawable : object->GetComponents<engine::Drawable>())
    if (!drawable->DrawVisible()) return false;
  return true;
}

engine::GameObject* GameHarness::Find(std::string_view objectPath) const { return engine::GameObject::Find(objectPath); }

std::optional<std::string> GameHarness::Text(std::string_view objectPath) const {
  engine::GameObject* object = Find(objectPath);
  if (!object) return std::nullopt;
  const engine::TextMesh* text = object->GetComponent<engine::TextMesh>();
  // The object's own text wins over one below it, so the path of a button is enough to read its
  // label. No value means that there is no such object or no text, which differs from a text that
  // is empty.
  if (!text) text = object->GetComponentInChildren<engine::TextMesh>(true);
  if (!text) return std::nullopt;
  return text->text();
}

bool GameHarness::SaveMainCameraPng(const std::filesystem::path& path, int width, int height) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    // The error goes through the log, so a test can also find the reason with Logged.
    engine::Log::Error("harness: no main camera to save " + path.string());
    return false;
  }
  return engine::Renderer::Capture(*camera, width, height).SavePNG(path);
}

bool GameHarness::Logged(std::string_view substring) const {
  // Searches the lines of every log type kept since construction, so a match may come from setup
  // or an earlier step. The comparison is case-sensitive.
  for (const auto& line : logs_)
    if (line.text.find(substring) != std::string::npos) return true;
  return false;
}

}  // namespace test
