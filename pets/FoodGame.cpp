/*
 * Runs one feeding: Initialize arms it, the first tap in Update has SetBowl place the bowl, and
 * the bowl's skeleton events start the pet's eating. When the eating ends, its callback clears
 * both flags and returns to care mode, so further taps do nothing until Initialize is called
 * again. Start connects the bowl's listeners and OnDestroy removes them.
 */
#include "pets/FoodGame.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/Grid.h"
#include "pets/PetAI.h"
#include "pets/PetUIManager.h"
#include "shell/FrequencyFunction.h"

void FoodGame::Start() {
  if (Sk_FoodBowl && !listening_) {
    // The callbacks hold a Ref rather than this, since the eating may end after the game object is
    // gone.
    engine::Ref<FoodGame> self(this);
    // Every event of the bowl starts the eating again.
    eventListener_ = Sk_FoodBowl->state().UserEvent.Add([self](engine::TrackEntry&, const engine::SkeletonEvent&) {
      FoodGame* game = self.get();
      PetAI* pet = game ? game->CurrentPetAI.get() : nullptr;
      if (!pet) return;
      pet->Managing_EatAnimation(nullptr, [self] {
        FoodGame* done = self.get();
        if (!done) return;
        done->IsInit = false;
        done->IsPetAnimation = false;
        if (PetUIManager* care = PetUIManager::Instance())
          care->EndToCareMode(done->IsQuestMode, done->CurrentPetAI.get(), CareType::Eat, false);
      });
    });
    completeListener_ = Sk_FoodBowl->state().Complete.Add([self](engine::TrackEntry& entry) {
      FoodGame* game = self.get();
      // Only the end of "idle" leads on to "pet_bowl"; without the name test, the end of
      // "pet_bowl" would start it over.
      if (game && entry.animationName() == "idle") game->Sk_FoodBowl->state().SetAnimation(0, "pet_bowl", false);
    });
    listening_ = true;
  }
  if (Go_FoodBowlParent) Go_FoodBowlParent->SetActive(false);
}

void FoodGame::OnDestroy() {
  if (!listening_ || !Sk_FoodBowl) return;
  Sk_FoodBowl->state().UserEvent.Remove(eventListener_);
  Sk_FoodBowl->state().Complete.Remove(completeListener_);
  listening_ = false;
}

void FoodGame::Initialize(bool questMode, PetAI* currentPet) {
  IsPetAnimation = false;
  IsQuestMode = questMode;
  CurrentPetAI = currentPet;
  if (Go_FoodBowlParent) Go_FoodBowlParent->SetActive(false);
  if (Go_GuideText) Go_GuideText->SetActive(true);
  IsInit = true;
}

void FoodGame::Update() {
  if (!IsInit || IsPetAnimation || !engine::Input::GetMouseButtonDown(0)) return;
  if (Go_GuideText) Go_GuideText->SetActive(false);
  // Set before the bowl goes out, so a second tap during the feeding is ignored.
  IsPetAnimation = true;
  SetBowl();
}

void FoodGame::SetBowl() {
  PetAI* pet = CurrentPetAI.get();
  Grid* grid = Grid::Instance();
  if (!pet || !grid || !Go_FoodBowlParent) return;
  const bool flip = pet->IsFlipRight();
  const engine::Vec3 at = pet->transform()->position();
  const Node* node = grid->NodeFromWorldPoint(at);
  // The pet's distance from its node centre is carried over to the bowl: a pet 0.2 off centre gets
  // a bowl 0.2 off the neighbouring centre.
  const engine::Vec3 offset = at - node->worldPosition;
  // TargetNode clamps, so at the grid's edge the neighbour is the pet's own node and the bowl
  // lands at the pet's position.
  const Node* bowlNode = flip ? grid->TargetNode(node->gridX - 1, node->gridY) : grid->TargetNode(node->gridX, node->gridY - 1);
  Go_FoodBowlParent->SetActive(true);
  Go_FoodBowlParent->transform()->SetPosition(bowlNode->worldPosition + offset);
  if (!Sk_FoodBowl) return;
  Sk_FoodBowl->transform()->SetLocalScale(engine::Vec3{flip ? 1.0f : -1.0f, 1, 1});
  FrequencyFunction::OneShotAudio("Sounds/manage_feed");
  Sk_FoodBowl->SetToSetupPose();
  Sk_FoodBowl->SetSkin("dog_food_01");
  Sk_FoodBowl->state().SetAnimation(0, "idle", false);
}
