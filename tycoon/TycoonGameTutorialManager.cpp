/*
 * Starts chapter tutorials over the shared overlay and keeps taps blocked from acceptance to
 * completion. PlayTutorial filters the request and gathers its targets, then Run waits out the
 * delay and hands them over. The burnt-item tutorial goes straight to the overlay and leaves
 * IsTutorial alone.
 */
#include "tycoon/TycoonGameTutorialManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/StaticSetting.h"
#include "story/QuillbitTutorialManager.h"
#include "story/QuillbitTutorialWarningMsg.h"
#include "tycoon/TycoonGameManager.h"

namespace {
engine::Ref<TycoonGameTutorialManager> instance;
}

TycoonGameTutorialManager* TycoonGameTutorialManager::Instance() { return engine::CachedInstance(instance); }

const engine::HandlerTable& TycoonGameTutorialManager::Handlers() const {
  static const auto table =
      engine::MakeHandlers<TycoonGameTutorialManager>({{"ShowBlockMsg", &TycoonGameTutorialManager::ShowBlockMsg}});
  return table;
}

void TycoonGameTutorialManager::PlayTutorial(int tutorialIndex, float delay) {
  // Recorded before the checks, so requests that are turned down are listed too.
  requests.push_back({tutorialIndex, delay});
  if (tutorialIndex < 0 || !QuillbitTutorialManager::Instance() || UserManager::IsClearedTutorial(tutorialIndex) ||
      StaticSetting::IsEnterLiveOpsToGame || IsTutorial)
    return;
  // Set before the delay, so another request arriving during the wait is refused.
  IsTutorial = true;
  std::vector<QuillbitTutorialTargetInformation> bigList;
  std::vector<engine::Transform*> smallList;
  SetTutorialData(tutorialIndex, bigList, smallList);
  if (warningMsg) warningMsg->Init();
  // Run takes the lists by value because they must live in the coroutine's frame; references to
  // these locals would dangle after its first wait.
  StartCoroutine(Run(tutorialIndex, delay, std::move(bigList), std::move(smallList)));
}

engine::Routine TycoonGameTutorialManager::Run(int tutorialIndex, float delay,
                                               std::vector<QuillbitTutorialTargetInformation> bigList,
                                               std::vector<engine::Transform*> smallList) {
  IsDelay = true;
  co_await engine::Seconds(delay);
  IsDelay = false;
  if (warningMsg) warningMsg->DoTerminate();
  // Looked up again, since the overlay seen by PlayTutorial may be gone after the delay. Without
  // it the flag is cleared, or taps would stay blocked.
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay) {
    IsTutorial = false;
    co_return;
  }
  // The overlay drops a call while another tutorial runs (the burnt-item one, say); the stations
  // would ignore every tap for the rest of the stage if this one were still counted as running.
  const bool refused = overlay->DoingTutorial && !UserManager::IsClearedTutorial(tutorialIndex);
  engine::Ref<TycoonGameTutorialManager> self(this);
  // Run has finished by the time the overlay completes, so the callback checks that the manager
  // still exists.
  overlay->PlayTutorial(OverlayZ, tutorialIndex, std::move(bigList), std::move(smallList), [self] {
    if (self) self->IsTutorial = false;
  });
  if (refused) IsTutorial = false;
}

engine::Transform* TycoonGameTutorialManager::SceneTransform(std::string_view name) {
  const auto listed = sceneObjects.find(name);
  // An unlisted name serves as its own path, so direct children of the root need no entry.
  const std::string path = listed != sceneObjects.end() ? listed->second : std::string(name);
  TycoonGameManager* session = TycoonGameManager::Instance();
  engine::Transform* root = session ? session->transform()->parent() : nullptr;
  engine::Transform* found = root ? root->Find(path) : nullptr;
  if (!found) engine::Log::Error("TycoonGameTutorialManager: the scene has no " + std::string(name) + " ('" + path + "')");
  return found;
}

void TycoonGameTutorialManager::ShowBlockMsg() {
  if (IsDelay && warningMsg) warningMsg->Show(Localization::Localize("TutorialBlockMsg"));
}

void TycoonGameTutorialManager::PlayBrokenTutorial(int tutoIndex, engine::Transform* dropTarget) {
  const TycoonGameManager* session = TycoonGameManager::Instance();
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay || UserManager::IsClearedTutorial(BrokenTutorialIndex) || !session || !session->IsGame ||
      StaticSetting::IsEnterBonusMode || StaticSetting::IsEnterLiveOpsToGame || session->DontFailMode())
    return;
  std::vector<QuillbitTutorialTargetInformation> targets;
  // Without a drop target the step points at the origin.
  targets.emplace_back(dropTarget ? dropTarget->position() : engine::Vec3{}, nullptr, "", 0.0f);
  overlay->PlayTutorial(OverlayZ, tutoIndex, std::move(targets), {}, {}, false);
}
