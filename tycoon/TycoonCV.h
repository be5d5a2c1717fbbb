#pragma once
// Tycoon balance constants.
//
// First version: what the profile needs (stage count, station count, booster unlocks). The stage,
// section and station tables arrive with the tycoon chapters.
#include "tycoon/TycoonItemType.h"

struct TycoonCV {
  static constexpr int TycoonObjectTypeCount = 79;
  static int GetStageFullCount() { return 240; }

  // Whether a booster is open to the player: its tutorial is cleared or the current stage has
  // passed its threshold.
  static bool IsValidUseItem(TycoonItemType type);
};
