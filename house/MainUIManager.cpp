#include "house/MainUIManager.h"

#include "engine/Engine.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonCV.h"

engine::Ref<MainUIManager> MainUIManager::cache_;

MainUIManager* MainUIManager::Instance() { return engine::CachedInstance(cache_); }

void MainUIManager::SetTreatDispenserAlert() {
  if (!UserManager::user || !TycoonCV::IsValidUseItem(TycoonItemType::CureOne)) return;
  UserManager::user->UpdateTreatDispenserValues();
  treatDispenserAlert = UserManager::user->dispenserTreatCount > 0;
}
