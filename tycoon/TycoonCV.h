#pragma once
// Tycoon balance: the arithmetic of sections over the standard stages, the stations' chapters, level
// counts, opening stages and upgrade prices, and booster unlocks.
//
// This version holds what the profile asks; the per-station values of a running stage arrive with the
// tycoon chapters.
#include <array>
#include <map>
#include <string>

#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/TycoonObjectType.h"

struct TycoonCV {
  static constexpr int TycoonObjectTypeCount = 79;
  static constexpr int UpgradeMaxLevel_3 = 3;
  static constexpr int UpgradeMaxLevel_5 = 5;
  static constexpr int penaltyPopupShowStageIndex = 5;

  // Stages per section, in section order; the first twelve cover the 240 standard stages.
  static constexpr std::array<int, 16> SectionLevelCounts = {20, 20, 20, 20, 20, 20, 20, 20,
                                                             20, 20, 20, 20, 20, 20, 20, 20};

  // Server-given opening stages and prices under "{type name}_{level}_{kind}" (kind 0 price, 1 the
  // 1-based opening stage). While it holds anything the shipped tables are not consulted for them.
  static inline std::map<std::string, int> TycoonInfoForServer;

  // ---- Stages and sections.
  static int GetStageFullCount() { return 240; }
  // 0 outside the table.
  static int GetSectionLevelCount(int sectionLevel);
  // The number of sections that hold the standard stages.
  static int GetSectionFullCount();
  // The section holding a stage; 0 beyond the table.
  static int GetTargetSectionLevel(int stageIndex);
  static int GetMySectionOfFirstLevelIndex(int sectionLevel);
  // start + the section's stage count - 1, at most the last standard stage.
  static int GetMySectionOfLastLevelIndex(int startStageIndex, int sectionLevel);
  // Three medals per stage of the section.
  static int GetSectionOfMedalFullCount(int sectionLevel);

  // ---- Stations.
  // None outside 0 to 78.
  static TycoonGameType GetGameType(TycoonObjectType type);
  // Upgradable stations of a chapter; 0 for None.
  static int GetTycoonObjectCount(TycoonGameType gameType);
  // Levels run from 0 to this - 1.
  static int UpgradeMaxLevel(TycoonObjectType type);
  // The 0-based stage index from which the station (level 0) or that level is available; -1 when no
  // table names it.
  static int GetTycoonObjectOpenStage(TycoonObjectType type, int targetLevel);
  // Gold price of the upgrade from level to level + 1; 0 when no table names it.
  static int TycoonUpgradePrice(TycoonObjectType type, int level);

  // ---- Boosters.
  // Whether a booster is open to the player: its tutorial is cleared or the current stage has
  // passed its threshold.
  static bool IsValidUseItem(TycoonItemType type);
};
