#pragma once
// The platform achievements.
//
// First version: it counts the re-evaluations the profile asks for; the achievements service arrives
// with the story.
#include <vector>

#include "engine/Component.h"
#include "tycoon/TycoonGameType.h"

class AchievementManager : public engine::Component {
 public:
  static AchievementManager* Instance();

  // Re-evaluates every achievement from the loaded profile (the loading scene).
  void CheckAllAchievements() { ++allChecks; }
  int allChecks = 0;
  void CheckAdoptCount() { ++adoptChecks; }
  void CheckFurnitureCount() { ++furnitureChecks; }
  // Re-counts the accessories owned over all pets.
  void CheckPetSkinCount() { ++petSkinChecks; }
  void CheckTycoonUpgrade(const std::vector<TycoonGameType>& type) { upgradeChecks.push_back(type); }

  int adoptChecks = 0;
  int furnitureChecks = 0;
  int petSkinChecks = 0;
  std::vector<std::vector<TycoonGameType>> upgradeChecks;
};
