/*
 * Daily and weekly kinds are numbered separately, so a bare kind number means something only next
 * to its MissionType: 1 is PlayRoulette for Daily but UseItem for Weekly.
 */
#pragma once
// Mission families and kinds; the mission tables are indexed by these numbers.
#include <string_view>

enum class MissionType : int { Daily = 0, Weekly = 1 };

inline std::string_view MissionTypeName(MissionType type) {
  switch (type) {
    case MissionType::Daily: return "Daily";
    case MissionType::Weekly: return "Weekly";
  }
  // Reached only by a number cast to MissionType that is neither 0 nor 1.
  return "";
}

enum class DailyMissionType : int { GamePlay = 0, PlayRoulette = 1, UseItem = 2, PetFood = 3, Screenshot = 4, FiveCombo = 5 };

enum class WeeklyMissionType : int {
  GamePlay = 0,
  UseItem = 1,
  PetCare_Stroke = 2,
  PetCare_Eat = 3,
  PetCare_Play = 4,
  PetCare_Wash = 5,
  LastAdReward = 6,
  DailyReward = 7,
};

enum class MissionQuickStartType : int { None = 0, GameStart = 1, Dictionary = 2, Advertise = 3, Roulette = 4, Screenshot = 5 };
