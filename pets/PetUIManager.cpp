#include "pets/PetUIManager.h"

#include "engine/Engine.h"
#include "engine/Handlers.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"

engine::Ref<PetUIManager> PetUIManager::cache_;

PetUIManager* PetUIManager::Instance() { return engine::CachedInstance(cache_); }

const engine::HandlerTable& PetUIManager::Handlers() const {
  static const auto table = engine::MakeHandlers<PetUIManager>({{"PetFocusOut", &PetUIManager::PetFocusOut}});
  return table;
}

void PetUIManager::UIStart(PetAI* target, bool /*FirstTouch*/) {
  IsConnectPet = true;
  connectedPet = target;
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->IsOpenPetUI = true;
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->IsPetSelectMode = true;
    camera->SetTargetAI(target);
  }
}

void PetUIManager::PetFocusOut() {
  IsConnectPet = false;
  connectedPet = nullptr;
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->IsOpenPetUI = false;
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->IsPetSelectMode = false;
    camera->ForceFocusingPetMode = false;
  }
}

int PetUIManager::GetCurrentPetIndex() const {
  const PetAI* pet = IsConnectPet ? connectedPet.get() : nullptr;
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  return record ? record->Index : -1;
}
