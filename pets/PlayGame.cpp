/*
 * Runs one round of play: Initialize arms it, the first tap starts the pet's animation, and the
 * animation's callback disarms it and reports to PetUIManager.
 */
#include "pets/PlayGame.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "pets/PetAI.h"
#include "pets/PetUIManager.h"

void PlayGame::Initialize(bool questMode, PetAI* currentPet) {
  IsPetAnimation = false;
  IsQuestMode = questMode;
  CurrentPetAI = currentPet;
  if (Go_Ment) Go_Ment->SetActive(true);
  IsInit = true;
}

void PlayGame::Update() {
  if (!IsInit || IsPetAnimation || !engine::Input::GetMouseButtonDown(0)) return;
  PetAI* pet = CurrentPetAI.get();
  if (!pet) return;
  IsPetAnimation = true;
  if (Go_Ment) Go_Ment->SetActive(false);
  // The animation can outlast this component, so the callback holds a Ref and does nothing once
  // the game is gone.
  engine::Ref<PlayGame> self(this);
  pet->Managing_PlayingAnimation([self] {
    PlayGame* game = self.get();
    if (!game) return;
    game->IsInit = false;
    game->IsPetAnimation = false;
    if (PetUIManager* care = PetUIManager::Instance())
      care->EndToCareMode(game->IsQuestMode, game->CurrentPetAI.get(), CareType::Play, false);
  });
}
