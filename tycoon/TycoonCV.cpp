#include "tycoon/TycoonCV.h"

#include "profile/UserManager.h"

bool TycoonCV::IsValidUseItem(TycoonItemType type) {
  const int stage = UserManager::CurStageIndex();
  switch (type) {
    case TycoonItemType::NotBreak: return UserManager::IsClearedTutorial(29) || stage > 16;
    case TycoonItemType::DoubleUpgradeCurrency: return UserManager::IsClearedTutorial(31) || stage > 10;
    case TycoonItemType::ImmediatelyCreate: return UserManager::IsClearedTutorial(12) || stage > 8;
    case TycoonItemType::AddCustomer: return UserManager::IsClearedTutorial(17) || stage >= 5;
    case TycoonItemType::AddTime: return UserManager::IsClearedTutorial(18) || stage >= 5;
    case TycoonItemType::CureAll:
    case TycoonItemType::CureOne: return UserManager::IsClearedTutorial(30) || stage > 17;
  }
  return false;
}
