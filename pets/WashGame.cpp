/*
 * Runs the wash as two coroutines joined by the IsInit flag. GoToBathroom brings the pet in and
 * raises the flag; Update waits for a press while it is up, lowers it and starts Wash, which plays
 * the shower and reports the end to PetUIManager.
 */
#include "pets/WashGame.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/CameraManager.h"
#include "pets/PetAI.h"
#include "pets/PetUIManager.h"
#include "shell/FrequencyFunction.h"

void WashGame::Start() {
  if (Sk_Wash) engine::Layers::SetLayerByName(Sk_Wash->gameObject(), "Default");
}

void WashGame::Initialize(bool questMode, PetAI* currentPet) {
  IsQuestMode = questMode;
  CurrentPetAI = currentPet;
  IsInit = false;
  StartCoroutine(GoToBathroom());
}

engine::Routine WashGame::GoToBathroom() {
  PetUIManager* care = PetUIManager::Instance();
  // Quest mode, or a missing PetUIManager, skips the walk, so the tap is awaited with no arrival
  // first.
  if (!IsQuestMode && care) {
    if (CameraManager* camera = CameraManager::Instance()) camera->MoveToNode(BathroomX, BathroomY);
    if (Go_GuideText) Go_GuideText->SetActive(false);
    // Cleared before the walk is requested, since a value left from an earlier wash would end the
    // wait below at once.
    arrived_ = false;
    // The callback may run after this component is gone, so it goes through a Ref and checks it
    // instead of holding the bare pointer.
    engine::Ref<WashGame> self(this);
    care->MoveAndAction(CurrentPetAI.get(), {DoorX, DoorY}, {BathroomX, BathroomY}, false, [self] {
      if (WashGame* game = self.get()) game->arrived_ = true;
    }, true);
    while (!arrived_) co_await engine::NextFrame();
  }
  if (Sk_Wash) Sk_Wash->gameObject()->SetActive(false);
  if (Go_GuideText) Go_GuideText->SetActive(true);
  IsInit = true;
}

void WashGame::Update() {
  if (!IsInit || !engine::Input::GetMouseButtonDown(0)) return;
  if (Go_GuideText) Go_GuideText->SetActive(false);
  // Lowered before Wash starts, so further taps during the shower do not start a second one.
  IsInit = false;
  StartCoroutine(Wash());
}

engine::Routine WashGame::Wash() {
  PetAI* pet = CurrentPetAI.get();
  if (Sk_Wash) {
    engine::Transform* wash = Sk_Wash->transform();
    Sk_Wash->gameObject()->SetActive(true);
    // Placed on the pet's bubble point, then kept there in the world under this object.
    if (engine::Transform* bubble = pet ? pet->GetWashBubbleParent() : nullptr) {
      wash->SetParent(bubble, false);
      wash->SetLocalPosition({0, 0, 0});
      wash->SetLocalScale(1.0f);
      wash->SetLocalRotation(engine::Quaternion::identity());
      wash->SetParent(transform(), true);
    }
    Sk_Wash->SetSkin("soap_01");
    FrequencyFunction::OneShotAudio("Sounds/manage_wash");
    Sk_Wash->state().SetAnimation(0, "pet_shower", false);
    co_await engine::Seconds(Sk_Wash->state().Duration("pet_shower"));
  }
  // The pet is fetched from the Ref again because it may have gone during the shower. Without
  // Sk_Wash this point is reached with no wait.
  if (PetUIManager* care = PetUIManager::Instance()) care->EndToCareMode(IsQuestMode, CurrentPetAI.get(), CareType::Wash, false);
}
