/*
 * Derives the scale factors of layouts from the game's screen size, applies the launch settings
 * when the controller awakes, and lets one scene change run at a time. A plain load takes the turn
 * in `BeginSceneChange`, polls the engine's load once a frame in a routine, gives the turn back
 * and then calls back. The turn is a static reference to its owner, so it is shared with changes
 * started outside this class.
 */
#include "shell/ResolutionController.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/Screen.h"

engine::Ref<ResolutionController> ResolutionController::instance_;

namespace {
float W() { return static_cast<float>(Screen::width); }
float H() { return static_cast<float>(Screen::height); }
}  // namespace

float ResolutionController::Scale() { return H() / BaseRevision.y; }
float ResolutionController::XScale() { return W() / BaseRevision.x; }
float ResolutionController::ScreenRatio() { return W() / H(); }
// The smaller ratio wins so that neither side overflows: 1024 x 768 gives min(0.8, 1.07) = 0.8. A
// screen without a size gives 1, which leaves layouts unscaled.
float ResolutionController::FitScale() {
  if (!(W() > 0 && H() > 0)) return 1;
  return std::min(W() / ReferenceResolution.x, H() / ReferenceResolution.y);
}
// With the default reference, a 1024 x 768 screen gives 1.333 / 1.778 = 0.75 here and the inverse,
// 1.333, below.
float ResolutionController::ScaleToRate() { return ScreenRatio() / (BaseRevision.x / BaseRevision.y); }
float ResolutionController::ReverseScaleToRate() { return (BaseRevision.x / BaseRevision.y) / ScreenRatio(); }

ResolutionController* ResolutionController::Instance() { return engine::CachedInstance(instance_); }

ResolutionController* ResolutionController::CreateRoot() {
  auto* root = engine::GameObject::Create("ResolutionController");
  return root->AddComponent<ResolutionController>();
}

void ResolutionController::Awake() {
  // The earlier controller stays; this one's object goes at the end of the frame. The settings
  // below are applied again all the same, as they are the same values.
  if (engine::CountObjectsOfType<ResolutionController>(true) >= 2) engine::Destroy(gameObject());
  engine::DontDestroyOnLoad(gameObject());
  // Needs `Screen` measured beforehand; from then on `Scale` and `XScale` are 1 at that size.
  if (BaseRevision.x == 0 && BaseRevision.y == 0) BaseRevision = {W(), H()};
  engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
  engine::Application::runInBackground = false;
  sdk::SoftKeyboardPlugin::Install({/*hideInput*/ true, /*suggestions*/ false, /*fullScreen*/ false, /*pan*/ true});
  engine::Application::targetFrameRate = 60;
}

void ResolutionController::LoadScene(int sceneIndex, std::function<void()> callback) {
  // A refused load drops `callback` without calling it.
  if (!BeginSceneChange("LoadScene(" + std::to_string(sceneIndex) + ")", this)) return;
  StartCoroutine(LoadSceneRoutine(sceneIndex, std::move(callback)));
}

bool ResolutionController::BeginSceneChange(std::string_view caller, engine::Component* owner) {
  // The reference empties with its owner, so a change whose owner is gone does not block the next
  // one.
  if (sceneChangeOwner_) {
    engine::Log::Warning("ResolutionController : " + std::string(caller) + " ignored, a scene change runs");
    return false;
  }
  sceneChangeOwner_ = owner;
  return true;
}

engine::Routine ResolutionController::LoadSceneRoutine(int sceneIndex, std::function<void()> callback) {
  auto operation = engine::SceneManager::LoadSceneAsync(sceneIndex);
  while (!operation->isDone()) co_await engine::NextFrame();
  // The change is over before the callback, which may start the next one.
  EndSceneChange();
  if (callback) callback();
}
