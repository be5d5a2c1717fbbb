#pragma once
// The daily and weekly mission state a profile owns, with its save form: an array of one element
// {"S": {mission object}}. Older saves stored the mission object's JSON text instead.
#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/JsonWriter.h"
#include "profile/MissionRewardType.h"
#include "story/DailyMisson.h"
#include "story/WeeklyMission.h"

class VolatilityMission {
 public:
  // The answer to every mission receive while the daily track stands full: its rewards come first.
  static constexpr MissionRewardType FullTrackAnswer{RewardType::Currency_Cash, 13123};
  // What a receive pays when there is nothing to take.
  static constexpr MissionRewardType NothingReceived{RewardType::Currency_Cash, 0};

  // The defaults: no entries, both periods starting at today's midnight a year back.
  VolatilityMission();
  // The older text form; anything but a JSON object gives the defaults.
  explicit VolatilityMission(const std::string& json);
  // The save form; an array whose first element carries no object under "S" gives the defaults.
  explicit VolatilityMission(const engine::Json& list);

  engine::Json JSONData() const;
  // The same text as JSONData().dump(), written straight into `w` (the profile's save).
  void WriteJSON(engine::JsonWriter& w) const;

  std::vector<DailyMisson> DailyMissions;
  std::vector<WeeklyMission> WeeklyMissions;
  engine::DateTime LastCompleteTimeForDailyMission;
  engine::DateTime LastCompleteTimeForWeeklyMission;
  bool IsReceiveDailyMissionCompleteReward = false;
  bool IsReceiveWeeklyMissionCompleteReward = false;
  int DailyMissionCompleteAccumulateCount = 0;
  std::vector<int> ReceivedDCCRewardList;

  bool operator==(const VolatilityMission&) const = default;

  // ---- Counting and queries (VolatilityMissionCounts.cpp). A mission without an entry has count 0.
  // The count reached the mission's target.
  bool IsClear(DailyMissionType type) const;
  bool IsClear(WeeklyMissionType type) const;
  bool IsClear(MissionType type, int index) const;
  // Adds to the count, appending the entry when absent, then saves locally.
  void DoMission(DailyMissionType type, int sumCount);
  void DoMission(WeeklyMissionType type, int sumCount);
  void DoMission(MissionType type, int index, int sumCount);
  // Whether its completion banner was queued; marking needs an entry.
  bool IsShowBanner(DailyMissionType type) const;
  bool IsShowBanner(WeeklyMissionType type) const;
  void SetBanner(DailyMissionType type);
  void SetBanner(WeeklyMissionType type);
  int MissionOfValue(DailyMissionType type) const;
  int MissionOfValue(WeeklyMissionType type) const;
  int MissionOfValue(MissionType type, int index) const;
  int MissionOfStandardValue(DailyMissionType type) const;
  int MissionOfStandardValue(WeeklyMissionType type) const;
  int MissionOfStandardValue(MissionType type, int index) const;
  bool IsReceiveReward(DailyMissionType type) const;
  bool IsReceiveReward(WeeklyMissionType type) const;
  bool IsReceiveReward(MissionType type, int index) const;
  // The missions of that kind that count for the all-clear reward: all kinds; with CheckException one
  // fewer, and once every stage is cleared also without the kinds that stop counting then.
  int AllClearMissionStandardCount(MissionType type, bool CheckException) const;
  // Missions of that kind that are clear and received.
  int ClearedMissionCount(MissionType type) const;
  // A mission of that kind is clear and not yet received.
  bool IsValidReceiveReward(MissionType type) const;
  // The lobby's red dot: a daily reward or a track reward to take.
  bool IsValidAlert() const;
  // Whole seconds until the next daily reset and the next weekly period; negative while overdue.
  int GetRemainSecond_DailyMission() const;
  int GetRemainSecond_WeeklyMission() const;

  // ---- The daily track of received daily rewards (answers false for Weekly).
  bool IsCompleteReceiveAccumulateReward(MissionType type, int targetCount) const;
  bool IsValidReceiveAccumulateReward(MissionType type, int targetCount) const;
  bool IsValidReceiveAllAccumulateReward(MissionType type) const;

  // ---- Resets and rewards (VolatilityMissionRewards.cpp). The receive operations change the state
  // and name the rewards; the caller pays them.
  // A new day empties the daily list; 7 days after the weekly period began a new one starts today.
  // True when the daily list was reset. Does not save.
  bool CheckAndInit();
  void ReceiveReward(MissionType type, int index, const std::function<void(MissionRewardType)>& callback);
  void AllReceiveReward(MissionType type, const std::function<void(std::vector<MissionRewardType>)>& callback);
  void ReceiveAccumulateReward(MissionType type, int index, const std::function<void(MissionRewardType)>& callback);
  // Takes every track reward valid now; does not save.
  std::vector<MissionRewardType> ReceiveAllAccumulateReward(MissionType type);

 private:
  // The track starts over once it stands full with every threshold taken.
  void StartTrackOverWhenDone();
  void SetDefaults();
  void LoadFrom(const engine::Json& object);
};
