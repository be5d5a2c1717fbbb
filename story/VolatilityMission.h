#pragma once
// The daily and weekly mission state a profile owns, with its save form: an array of one element
// {"S": {mission object}}. Older saves stored the mission object's JSON text instead.
//
// First version: the state and its save form. Counting, resets and rewards come with the missions.
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "story/DailyMisson.h"
#include "story/WeeklyMission.h"

class VolatilityMission {
 public:
  // The defaults: no entries, both periods starting at today's midnight a year back.
  VolatilityMission();
  // The older text form; anything but a JSON object gives the defaults.
  explicit VolatilityMission(const std::string& json);
  // The save form; an array whose first element carries no object under "S" gives the defaults.
  explicit VolatilityMission(const engine::Json& list);

  engine::Json JSONData() const;

  std::vector<DailyMisson> DailyMissions;
  std::vector<WeeklyMission> WeeklyMissions;
  engine::DateTime LastCompleteTimeForDailyMission;
  engine::DateTime LastCompleteTimeForWeeklyMission;
  bool IsReceiveDailyMissionCompleteReward = false;
  bool IsReceiveWeeklyMissionCompleteReward = false;
  int DailyMissionCompleteAccumulateCount = 0;
  std::vector<int> ReceivedDCCRewardList;

  bool operator==(const VolatilityMission&) const = default;

 private:
  void SetDefaults();
  void LoadFrom(const engine::Json& object);
};
