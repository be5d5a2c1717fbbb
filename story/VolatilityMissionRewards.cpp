// The daily reset, the weekly period and receiving mission and track rewards.
#include <algorithm>

#include "backend/BackendManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/VolatilityMission.h"

namespace {

// Moves the mission state from period to period and hands out rewards. CheckAndInit empties the
// lists when their period is over, while the track count and its taken thresholds carry on across
// days. Receiving a daily reward advances the track by one, and taking its last open threshold at
// full count starts it over. The receive operations with a callback report the reward first and
// save afterwards, so what the callback pays at once is in place for that save.
constexpr double kDaySeconds = 86400;
constexpr double kWeekSeconds = 7 * kDaySeconds;

// The last threshold is the track's length, so the list must not be empty and its largest value
// must stand last.
int TrackEnd() { return UserCV::GetDailyAccumulateValue.back(); }

}  // namespace

bool VolatilityMission::CheckAndInit() {
  const engine::DateTime today = BackendManager::DateTimeNow().Date();
  // Checked before the daily test, whose early return would otherwise skip it. A period begun on
  // the 1st ends on the 8th; after a longer absence the new one starts today, not on a multiple of
  // seven days.
  if ((today - LastCompleteTimeForWeeklyMission).TotalSeconds() >= kWeekSeconds) {
    WeeklyMissions.clear();
    IsReceiveWeeklyMissionCompleteReward = false;
    LastCompleteTimeForWeeklyMission = today;
  }
  if ((today - LastCompleteTimeForDailyMission).TotalSeconds() < kDaySeconds) return false;
  DailyMissions.clear();
  IsReceiveDailyMissionCompleteReward = false;
  LastCompleteTimeForDailyMission = today;
  return true;
}

void VolatilityMission::ReceiveReward(MissionType type, int index,
                                      const std::function<void(MissionRewardType)>& callback) {
  // Blocks weekly receives too. Nothing has changed at this point, so there is no save.
  if (DailyMissionCompleteAccumulateCount >= TrackEnd()) {
    if (callback) callback(FullTrackAnswer);
    return;
  }
  MissionRewardType reward = NothingReceived;
  if (type == MissionType::Weekly) {
    const auto kind = static_cast<WeeklyMissionType>(index);
    for (auto& entry : WeeklyMissions)
      if (entry.type == kind) {
        // The reward is read right after the loop, so this relies on Receive running the lambda
        // before it returns.
        entry.Receive([&](bool received) {
          if (received) reward = UserCV::GetWeeklyMissionReward(kind);
        });
        break;
      }
  } else if (type == MissionType::Daily) {
    const auto kind = static_cast<DailyMissionType>(index);
    for (auto& entry : DailyMissions)
      if (entry.type == kind) {
        entry.Receive([&](bool received) {
          if (!received) return;
          ++DailyMissionCompleteAccumulateCount;
          reward = UserCV::GetDailyMissionReward(kind);
        });
        break;
      }
  }
  if (callback) callback(reward);
  UserManager::Save(false);
}

void VolatilityMission::AllReceiveReward(MissionType type,
                                         const std::function<void(std::vector<MissionRewardType>)>& callback) {
  std::vector<MissionRewardType> rewards;
  if (type == MissionType::Weekly) {
    for (auto& entry : WeeklyMissions) {
      if (!entry.IsClear() || entry.IsReceiveReward) continue;
      rewards.push_back(UserCV::GetWeeklyMissionReward(entry.type));
      entry.Receive(nullptr);
    }
  } else if (type == MissionType::Daily) {
    // Track rewards go first because taking them can start a full track over, which makes room for
    // the daily rewards below.
    rewards = ReceiveAllAccumulateReward(MissionType::Daily);
    for (auto& entry : DailyMissions) {
      if (!entry.IsClear() || entry.IsReceiveReward) continue;
      rewards.push_back(UserCV::GetDailyMissionReward(entry.type));
      ++DailyMissionCompleteAccumulateCount;
      entry.Receive(nullptr);
      // Entries left over stay clear and unreceived, so they can be taken after the track has
      // started over.
      if (DailyMissionCompleteAccumulateCount >= TrackEnd()) break;
    }
  }
  if (callback) callback(rewards);
  UserManager::Save(false);
}

// Were the thresholds 3 and 6 with a count of 6, taking 3 would change nothing as 6 is still open;
// taking 6 then resets the count to 0 and empties the list.
void VolatilityMission::StartTrackOverWhenDone() {
  if (DailyMissionCompleteAccumulateCount < TrackEnd() || IsValidReceiveAllAccumulateReward(MissionType::Daily)) return;
  DailyMissionCompleteAccumulateCount = 0;
  ReceivedDCCRewardList.clear();
}

std::vector<MissionRewardType> VolatilityMission::ReceiveAllAccumulateReward(MissionType type) {
  std::vector<MissionRewardType> rewards;
  if (type != MissionType::Daily) return rewards;
  for (int target : UserCV::GetDailyAccumulateValue) {
    if (!IsValidReceiveAccumulateReward(type, target)) continue;
    ReceivedDCCRewardList.push_back(target);
    rewards.push_back(UserCV::GetDailyAccumulateReward(target));
    StartTrackOverWhenDone();
  }
  return rewards;
}

// The index is a position in GetDailyAccumulateValue, not a threshold. One out of range, or a
// threshold not valid now, reports NothingReceived and still saves.
void VolatilityMission::ReceiveAccumulateReward(MissionType type, int index,
                                                const std::function<void(MissionRewardType)>& callback) {
  MissionRewardType reward = NothingReceived;
  const auto& targets = UserCV::GetDailyAccumulateValue;
  if (type == MissionType::Daily && index >= 0 && index < static_cast<int>(targets.size())) {
    const int target = targets[static_cast<std::size_t>(index)];
    if (IsValidReceiveAccumulateReward(type, target)) {
      ReceivedDCCRewardList.push_back(target);
      reward = UserCV::GetDailyAccumulateReward(target);
      StartTrackOverWhenDone();
    }
  }
  if (callback) callback(reward);
  UserManager::Save(false);
}
