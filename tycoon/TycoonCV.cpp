#include "tycoon/TycoonCV.h"

#include <algorithm>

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

namespace {
int SectionCount(int sectionLevel) {
  if (sectionLevel < 0 || sectionLevel >= TycoonCV::GetSectionFullCount()) return 0;
  return TycoonCV::SectionLevelCounts[static_cast<std::size_t>(sectionLevel)];
}
}  // namespace

int TycoonCV::GetTargetSectionLevel(int stageIndex) {
  int first = 0;
  for (int section = 0; section < GetSectionFullCount(); ++section) {
    first += SectionCount(section);
    if (stageIndex < first) return section;
  }
  return 0;
}

int TycoonCV::GetMySectionOfFirstLevelIndex(int sectionLevel) {
  int first = 0;
  for (int section = 0; section < sectionLevel && section < GetSectionFullCount(); ++section) first += SectionCount(section);
  return first;
}

int TycoonCV::GetMySectionOfLastLevelIndex(int startStageIndex, int sectionLevel) {
  return std::min(startStageIndex + SectionCount(sectionLevel) - 1, GetStageFullCount() - 1);
}

int TycoonCV::GetSectionOfMedalFullCount(int sectionLevel) { return 3 * SectionCount(sectionLevel); }
