#include "shell/BackButtonManager.h"

#include "app/SceneTable.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "profile/Effect_GetReward.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/Popup_Message.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGamePause.h"

namespace {
engine::Ref<BackButtonManager> instance;

bool IsTycoonScene(int scene) {
  switch (scene) {
    case app::kFixGameScene:
    case app::kCookGameScene:
    case app::kPlantsGameScene:
    case app::kDessertGameScene:
    case app::kSeafoodGameScene:
    case app::kGardenPartyGameScene: return true;
    default: return false;
  }
}
}  // namespace

BackButtonManager* BackButtonManager::Instance() { return engine::CachedInstance(instance); }

void BackButtonManager::Start() {
  // The back key exists only on Android.
  if (engine::Application::platform != engine::RuntimePlatform::Android) {
    engine::Destroy(gameObject());
    return;
  }
  IsBlockButton = false;
}

void BackButtonManager::OnEnable() {
  sceneLoadedId_ = engine::SceneManager::sceneLoaded().Add([this](int) { Clear(); });
}

void BackButtonManager::OnDisable() { engine::SceneManager::sceneLoaded().Remove(sceneLoadedId_); }

void BackButtonManager::Add(engine::Component* script, std::string back_method) {
  DIC_BACKBTN[Count()] = BackBtnItem(script, std::move(back_method));
  time = engine::Time::fixedTime();
}

void BackButtonManager::Remove(int count) {
  for (int i = 0; i < count && !DIC_BACKBTN.empty(); ++i) DIC_BACKBTN.erase(Count() - 1);
}

void BackButtonManager::Clear() {
  DIC_BACKBTN.clear();
  IsQuitMessage = false;
  IsBlockButton = false;
}

void BackButtonManager::FixedUpdate() {
  // Read on the fixed step: the engine latches the key's edge per frame for the first fixed step, so
  // a press is neither lost in a frame without a step nor seen twice in a frame with two.
  if (engine::SceneManager::GetActiveSceneBuildIndex() == app::kLogoScene) return;
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // A showing soft keyboard takes the system's back key for itself.
  if (sdk::SoftKeyboardPlugin::PressSystemBack()) return;
  const double now = engine::Time::fixedTime();
  if (now - time < delay - 1e-6) return;
  time = now;
  OnPress();
}

void BackButtonManager::OnPress() {
  if (QuillbitTutorialManager* tutorial = QuillbitTutorialManager::Instance(); tutorial && tutorial->DoingTutorial)
    return;
  if (QuestLoadUIManager* quest = QuestLoadUIManager::Instance(); quest && quest->DoingQuest) {
    quest->NextToTalkSequence();
    return;
  }
  if (IsBlockButton) return;
  if (auto* reveal = engine::FindObjectOfType<Effect_GetReward>()) {
    reveal->Touch();
    return;
  }
  if (!DIC_BACKBTN.empty()) {
    CurItem = DIC_BACKBTN.at(Count() - 1);
    CurItem.SendMessage([this](bool sent) {
      if (!sent) Clear();
    });
    return;
  }
  EmptyStackAction(engine::SceneManager::GetActiveSceneBuildIndex());
}

void BackButtonManager::EmptyStackAction(int scene) {
  if (scene == app::kHouseScene) {
    ExitQuestion();
    return;
  }
  // Every chapter pauses alike, not only the first two.
  if (!IsTycoonScene(scene)) return;
  if (auto* pause = engine::FindObjectOfType<TycoonGamePause>()) {
    if (IsQuitMessage) return;
    IsQuitMessage = true;
    engine::Ref<BackButtonManager> self(this);
    pause->OpenOutItemForBackButton([self] {
      if (self) self->IsQuitMessage = false;
    });
    return;
  }
  if (TycoonGameManager* game = TycoonGameManager::Instance()) game->PauseButton();
}

void BackButtonManager::ExitQuestion() {
  if (IsQuitMessage && ExitPopup) {
    ExitPopup->No();
    return;
  }
  // A question that went away without answering (destroyed with its scene) is asked again.
  IsQuitMessage = true;
  engine::Ref<BackButtonManager> self(this);
  ExitPopup = PopupAdministrator::CreateYesNoPopup(
      Localization::Get("UI_GameOutTitle"), Localization::Get("UI_GameOutDescription"), Localization::Get("UI_Yes"),
      Localization::Get("UI_No"), {0, 0, -1450},
      [self](bool yes) {
        if (yes) {
          engine::Application::Quit();
          return;
        }
        if (self) self->IsQuitMessage = false;
      },
      false, false);
}
