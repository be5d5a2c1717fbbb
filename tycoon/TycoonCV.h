#pragma once
// Tycoon balance constants.
//
// First version: what the profile needs (stage count, station count, booster unlocks). The stage,
// section and station tables arrive with the tycoon chapters.
#include <array>

#include "tycoon/TycoonItemType.h"

struct TycoonCV {
  static constexpr int TycoonObjectTypeCount = 79;
  static int GetStageFullCount() { return 240; }

  // Stages per section, in section order; together they cover the 240 standard stages.
  static constexpr std::array<int, 12> SectionLevelCounts = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
  static int GetSectionFullCount() { return static_cast<int>(SectionLevelCounts.size()); }
  // The section holding a stage; 0 beyond the table.
  static int GetTargetSectionLevel(int stageIndex);
  static int GetMySectionOfFirstLevelIndex(int sectionLevel);
  // start + the section's stage count - 1, at most the last standard stage.
  static int GetMySectionOfLastLevelIndex(int startStageIndex, int sectionLevel);
  static int GetSectionOfMedalFullCount(int sectionLevel);

  // Whether a booster is open to the player: its tutorial is cleared or the current stage has
  // passed its threshold.
  static bool IsValidUseItem(TycoonItemType type);
};
