// The lobby's root on screen or parked off it, care mode's controls, the automatic tutorials and
// the tap indicator on the tycoon button.
#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/MainUIManager.h"
#include "house/TycoonGameInduceEffect.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "shop/QuillbitEventIconSpawner.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonCV.h"

namespace {

// A missing overlay counts as idle, so callers need no null check of their own.
bool OverlayRuns() {
  const QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  return overlay && overlay->DoingTutorial;
}

bool QuestRuns() {
  const QuestLoadUIManager* runner = QuestLoadUIManager::Instance();
  return runner && runner->DoingQuest;
}

// Depth shared by the tutorials started here and the tycoon indicator's local z.
constexpr float TutorialLayer = -1200;

}  // namespace

// The pet screen closes first, then the lobby returns to the origin. Tutorials are held back while
// SetOpenStory is set, and HideMainUI holds back the indicator on the same flag.
void MainUIManager::OpenMainUI() {
  ClosePetUI();
  HideMainUI(false, false, !StaticSetting::SetOpenStory);
}

// Hiding moves the root instead of deactivating it: on a 1080 x 1920 screen it goes to (5400,
// 9600) at the same depth. Showing puts it back at the origin and then refreshes the buttons,
// whose state may have changed meanwhile.
void MainUIManager::HideMainUI(bool hide, bool showIndicator, bool playTutorial) {
  if (Go_MainUI) {
    const engine::Vec3 parked{5.0f * static_cast<float>(engine::Screen::width),
                              5.0f * static_cast<float>(engine::Screen::height), LobbyLayer};
    Go_MainUI->transform()->SetPosition(hide ? parked : engine::Vec3{0, 0, LobbyLayer});
  }
  if (eventIconSpawner) eventIconSpawner->Hide(hide);
  if (FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance()) skins->HideMainBtn(hide);
  if (hide) return;
  if (Go_TreatDispenserBtn) Go_TreatDispenserBtn->SetActive(TycoonCV::IsValidUseItem(TycoonItemType::CureOne));
  SetSpecialButtons();
  SetFreeVideoActivation();
  SetActiveSocialLoginBtn(!BackendManager::IsLoggedIn);
  SetLiveOpsBtn();
  SetChatBtn();
  // A running tutorial or quest ends the work here, after the buttons are up to date.
  // IsOnTycoonIndicator is left as it was, so a pending request waits for a later showing.
  if (OverlayRuns() || QuestRuns()) return;
  if (playTutorial) {
    CheckAutoPlayedTutorials();
    ShowDispenserTutorial();
  }
  if ((IsOnTycoonIndicator || showIndicator) && !StaticSetting::SetOpenStory) {
    // The request is good for one showing, so it is cleared before the indicator is asked for.
    IsOnTycoonIndicator = false;
    ShowTycoonPlayIndicate();
  }
}

void MainUIManager::OpenPetUI() {
  if (IsOpenPetUI) return;
  IsOpenPetUI = true;
  // With hide true, HideMainUI returns before it reads the other two arguments.
  HideMainUI(true, true, true);
  if (Go_PetUI) Go_PetUI->SetActive(true);
}

void MainUIManager::ClosePetUI() {
  if (Go_PetUI) Go_PetUI->SetActive(false);
  IsOpenPetUI = false;
}

// Index 47 points at the furniture skin button and index 0 at the tycoon start button. Another
// index, or a missing button, still plays, but with an empty target list.
void MainUIManager::PlayTutorial(int tutoIndex, std::function<void()> completeCallback) {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay) return;
  std::vector<QuillbitTutorialTargetInformation> targets;
  if (tutoIndex == 47) {
    FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance();
    if (skins && skins->Go_MainBtn)
      targets.emplace_back(skins->Go_MainBtn->transform()->position(), skins, "OpenUI", 0.0f);
  } else if (tutoIndex == 0 && Go_TycoonStartBtn) {
    targets.emplace_back(Go_TycoonStartBtn->transform()->position(), nullptr, "", 0.0f);
  }
  overlay->PlayTutorial(TutorialLayer, tutoIndex, std::move(targets), {}, std::move(completeCallback), false);
}

// Needs at least two cleared quests. Tutorial 0 comes first, and its completion chains to 47 if
// that one is not cleared and at least three quests are: with two cleared, the chain ends after 0.
void MainUIManager::CheckAutoPlayedTutorials() {
  if (OverlayRuns() || QuestRuns() || !UserManager::user || UserManager::user->ClearedQuestList.size() <= 1) return;
  engine::Ref<MainUIManager> self(this);
  PlayTutorial(0, [self] {
    MainUIManager* lobby = self.get();
    // Looked up again because the lobby or the user may be gone by the time the tutorial
    // completes.
    if (!lobby || !UserManager::user) return;
    if (!UserManager::IsClearedTutorial(47) && UserManager::user->ClearedQuestList.size() > 2)
      lobby->PlayTutorial(47, nullptr);
  });
}

// Plays tutorial 45 until it is cleared, provided the CureOne item is usable, the game is online
// and the button exists. The first target carries this object and a method name as text, so
// renaming ShowTreatDispenser means changing the string too.
void MainUIManager::ShowDispenserTutorial() {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (UserManager::IsClearedTutorial(45) || !TycoonCV::IsValidUseItem(TycoonItemType::CureOne) ||
      !BackendManager::IsConnectedInternet() || !overlay || !Go_TreatDispenserBtn)
    return;
  std::vector<QuillbitTutorialTargetInformation> targets;
  targets.emplace_back(Go_TreatDispenserBtn->transform()->position(), this, "ShowTreatDispenser", 0.0f);
  targets.emplace_back(1, nullptr, "", 0.0f);
  targets.emplace_back(2, nullptr, "", 0.0f);
  overlay->PlayTutorial(TutorialLayer, 45, std::move(targets), {}, nullptr, false);
}

void MainUIManager::ShowTycoonPlayIndicate() {
  // Stage indices up to 9 get the indicator; 10 and above do not. The overlay is checked again
  // because HideMainUI may have asked for a tutorial after its own check.
  if (UserManager::CurStageIndex() > 9 || OverlayRuns()) return;
  TycoonGameInduceEffect* indicator = engine::FindObjectOfType<TycoonGameInduceEffect>(true);
  if (!indicator || !Go_TycoonStartBtn) return;
  indicator->gameObject()->SetActive(true);
  indicator->transform()->SetLocalPosition({0, 0, TutorialLayer});
  engine::Ref<MainUIManager> self(this);
  // Placed 20 units left of the start button: a button at x 100 gives x 80. The callback holds a
  // Ref, so it does nothing once the lobby is gone.
  indicator->Show(Go_TycoonStartBtn->transform()->position() + engine::Vec3{-20, 0, 0}, false,
                  [self] { if (self) self->StartTycoon(); }, true);
}
