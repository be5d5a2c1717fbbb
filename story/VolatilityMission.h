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

  // ---- Counting (VolatilityMissionCounts.cpp). A mission without an entry has count 0.
  // The count reached the mission's target.
  bool IsClear(DailyMissionType type) const;
  bool IsClear(WeeklyMissionType type) const;
  bool IsClear(MissionType type, int index) const;
  // Adds to the count, appending the entry when absent, then saves locally.
  void DoMission(DailyMissionType type, int sumCount);
  // Whether its completion banner was shown; marking needs an entry.
  bool IsShowBanner(DailyMissionType type) const;
  void SetBanner(DailyMissionType type);
  int MissionOfValue(DailyMissionType type) const;
  int MissionOfValue(WeeklyMissionType type) const;
  int MissionOfValue(MissionType type, int index) const;
  int MissionOfStandardValue(DailyMissionType type) const;
  int MissionOfStandardValue(WeeklyMissionType type) const;
  int MissionOfStandardValue(MissionType type, int index) const;
  bool IsReceiveReward(DailyMissionType type) const;
  bool IsReceiveReward(WeeklyMissionType type) const;
  bool IsReceiveReward(MissionType type, int index) const;
  // The missions of that kind that count for the all-clear reward; with CheckException, those that
  // stop counting once every stage is cleared are left out then.
  int AllClearMissionStandardCount(MissionType type, bool CheckException) const;
  // Completed missions of that kind.
  int ClearedMissionCount(MissionType type) const;

 private:
  void SetDefaults();
  void LoadFrom(const engine::Json& object);
};
