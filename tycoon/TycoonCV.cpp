#include "tycoon/TycoonCV.h"

#include <algorithm>

#include "profile/UserManager.h"
#include "tycoon/TycoonCVDataLoader.h"

int TycoonCV::GetSectionLevelCount(int sectionLevel) {
  if (sectionLevel < 0 || sectionLevel >= static_cast<int>(SectionLevelCounts.size())) return 0;
  return SectionLevelCounts[static_cast<std::size_t>(sectionLevel)];
}

int TycoonCV::GetSectionFullCount() {
  int sum = 0;
  for (int section = 0; section < static_cast<int>(SectionLevelCounts.size()); ++section) {
    sum += GetSectionLevelCount(section);
    if (sum > GetStageFullCount() - 1) return section + 1;
  }
  return static_cast<int>(SectionLevelCounts.size());
}

int TycoonCV::GetTargetSectionLevel(int stageIndex) {
  int sum = 0;
  for (int section = 0; section < static_cast<int>(SectionLevelCounts.size()); ++section) {
    sum += GetSectionLevelCount(section);
    if (sum >= stageIndex + 1) return section;
  }
  return 0;
}

int TycoonCV::GetMySectionOfFirstLevelIndex(int sectionLevel) {
  int first = 0;
  for (int section = 0; section < sectionLevel && section < static_cast<int>(SectionLevelCounts.size()); ++section)
    first += GetSectionLevelCount(section);
  return first;
}

int TycoonCV::GetMySectionOfLastLevelIndex(int startStageIndex, int sectionLevel) {
  return std::min(startStageIndex + GetSectionLevelCount(sectionLevel) - 1, GetStageFullCount() - 1);
}

int TycoonCV::GetSectionOfMedalFullCount(int sectionLevel) {
  const int first = GetMySectionOfFirstLevelIndex(sectionLevel);
  const int last = GetMySectionOfLastLevelIndex(first, sectionLevel);
  return 3 * std::max(0, last - first + 1);
}

TycoonGameType TycoonCV::GetGameType(TycoonObjectType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value > 78) return TycoonGameType::None;
  if (value <= 8) return TycoonGameType::FixGame;
  if (value <= 23) return TycoonGameType::CookGame;
  if (value <= 37) return TycoonGameType::PlantsGame;
  if (value <= 52) return TycoonGameType::DessertGame;
  if (value <= 66) return TycoonGameType::SeafoodGame;
  return TycoonGameType::GardenPartyGame;
}

int TycoonCV::GetTycoonObjectCount(TycoonGameType gameType) {
  switch (gameType) {
    case TycoonGameType::FixGame: return 9;
    case TycoonGameType::CookGame: return 15;
    case TycoonGameType::PlantsGame: return 14;
    case TycoonGameType::DessertGame: return 15;
    case TycoonGameType::SeafoodGame: return 14;
    case TycoonGameType::GardenPartyGame: return 12;
    case TycoonGameType::None: break;
  }
  return 0;
}

int TycoonCV::UpgradeMaxLevel(TycoonObjectType type) {
  static constexpr std::array<int, 26> threeLevels = {1,  2,  4,  5,  10, 12, 14, 16, 18, 21, 23, 34, 36,
                                                      39, 41, 43, 45, 47, 50, 52, 63, 65, 70, 71, 74, 76};
  const int value = static_cast<int>(type);
  if (value < 0 || value > 77) return UpgradeMaxLevel_3;
  return std::find(threeLevels.begin(), threeLevels.end(), value) != threeLevels.end() ? UpgradeMaxLevel_3
                                                                                       : UpgradeMaxLevel_5;
}

namespace {

// The server's value for (type, level, kind); nothing when it holds no such key.
std::optional<int> ServerValue(TycoonObjectType type, int level, int kind) {
  const std::string key = std::string(TycoonObjectTypeName(type)) + "_" + std::to_string(level) + "_" + std::to_string(kind);
  const auto found = TycoonCV::TycoonInfoForServer.find(key);
  if (found == TycoonCV::TycoonInfoForServer.end()) return std::nullopt;
  return found->second;
}

std::optional<int> TableValue(TycoonCVDataLoader::DataType table, TycoonObjectType type, int level) {
  const auto& rows = TycoonCVDataLoader::GetTycoonObjectList(table);
  const auto found = rows.find(type);
  if (found == rows.end()) return std::nullopt;
  return found->second.GetValue(level);
}

}  // namespace

int TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType type, int targetLevel) {
  if (!TycoonInfoForServer.empty()) {
    const auto value = ServerValue(type, targetLevel, 1);
    return value && *value >= 0 ? *value - 1 : -1;
  }
  const auto value = TableValue(TycoonCVDataLoader::DataType::OpenLevel, type, targetLevel);
  return value ? *value - 1 : -1;
}

int TycoonCV::TycoonUpgradePrice(TycoonObjectType type, int level) {
  if (!TycoonInfoForServer.empty()) {
    const auto value = ServerValue(type, level, 0);
    return value && *value >= 0 ? *value : 0;
  }
  return TableValue(TycoonCVDataLoader::DataType::Price, type, level).value_or(0);
}

bool TycoonCV::IsValidUseItem(TycoonItemType type) {
  const int stage = UserManager::CurStageIndex();
  switch (type) {
    case TycoonItemType::NotBreak: return UserManager::IsClearedTutorial(29) || stage > 16;
    case TycoonItemType::DoubleUpgradeCurrency: return UserManager::IsClearedTutorial(31) || stage > 10;
    case TycoonItemType::ImmediatelyCreate: return UserManager::IsClearedTutorial(12) || stage > 8;
    case TycoonItemType::AddCustomer: return UserManager::IsClearedTutorial(17) || stage >= penaltyPopupShowStageIndex;
    case TycoonItemType::AddTime: return UserManager::IsClearedTutorial(18) || stage >= penaltyPopupShowStageIndex;
    case TycoonItemType::CureAll:
    case TycoonItemType::CureOne: return UserManager::IsClearedTutorial(30) || stage > 17;
  }
  return false;
}
