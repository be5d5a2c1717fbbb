// Mission counts and the questions the profile hub forwards.
#include <algorithm>
#include <cmath>

#include "backend/BackendManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/VolatilityMission.h"

namespace {

// Answers questions about the profile's mission state and adds to its counts. The lists hold an
// entry for a mission once it has been counted, so lookups go through FindEntry and treat a
// missing entry as zero or false. Overloads taking a MissionType and an index cast the index to
// the matching kind and forward to the typed ones. DoMission changes a list and saves, SetBanner
// changes an entry without saving, and the queries leave the state alone. Remaining times and
// track answers build on the period starts and the track count that the reset and receive
// operations maintain.
constexpr int kDailyKinds = 6;
constexpr int kWeeklyKinds = 8;

// Returns the first entry of that kind, or null when there is none. The pointer leads into the
// vector, so it must not be kept across a push_back or clear.
template <typename Entry, typename Kind>
Entry* FindEntry(std::vector<Entry>& entries, Kind type) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; });
  return found == entries.end() ? nullptr : &*found;
}
template <typename Entry, typename Kind>
const Entry* FindEntry(const std::vector<Entry>& entries, Kind type) {
  // The cast selects the overload above; without it this call would resolve to itself and recurse
  // without end. Nothing is written through it, and the result becomes a pointer to const again.
  return FindEntry(const_cast<std::vector<Entry>&>(entries), type);
}

// The first amount is stored as it comes, without passing through Add. Counting 3 and then 2 for a
// new kind appends an entry with count 3 and then calls Add(2) on it.
template <typename Entry, typename Kind>
void Count(std::vector<Entry>& entries, Kind type, int sumCount) {
  if (Entry* entry = FindEntry(entries, type)) {
    entry->Add(sumCount);
    return;
  }
  Entry entry;
  entry.type = type;
  entry.count = sumCount;
  entries.push_back(entry);
}

template <typename Entry>
int ClearedAndReceived(const std::vector<Entry>& entries) {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.IsClear() && e.IsReceiveReward; }));
}

template <typename Entry>
bool AnyToReceive(const std::vector<Entry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.IsClear() && !e.IsReceiveReward; });
}

int SecondsUntil(const engine::DateTime& moment) {
  // Truncation goes toward zero, so 59.9 seconds left gives 59 and half a second overdue gives 0,
  // not -1.
  return static_cast<int>(std::trunc((moment - BackendManager::DateTimeNow()).TotalSeconds()));
}

}  // namespace

// The entry itself compares its count with the target; a mission never counted has no entry and is
// therefore not clear.
bool VolatilityMission::IsClear(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry && entry->IsClear();
}

bool VolatilityMission::IsClear(WeeklyMissionType type) const {
  const WeeklyMission* entry = FindEntry(WeeklyMissions, type);
  return entry && entry->IsClear();
}

// A type other than Daily is read as Weekly here and in the similar overloads below. The index is
// the numeric value of the kind, not a position in the list.
bool VolatilityMission::IsClear(MissionType type, int index) const {
  return type == MissionType::Daily ? IsClear(static_cast<DailyMissionType>(index))
                                    : IsClear(static_cast<WeeklyMissionType>(index));
}

// Saves on each call, so a caller with several steps to count does better to pass their sum at
// once.
void VolatilityMission::DoMission(DailyMissionType type, int sumCount) {
  Count(DailyMissions, type, sumCount);
  UserManager::Save(false);
}

void VolatilityMission::DoMission(WeeklyMissionType type, int sumCount) {
  Count(WeeklyMissions, type, sumCount);
  UserManager::Save(false);
}

void VolatilityMission::DoMission(MissionType type, int index, int sumCount) {
  if (type == MissionType::Daily)
    DoMission(static_cast<DailyMissionType>(index), sumCount);
  else
    DoMission(static_cast<WeeklyMissionType>(index), sumCount);
}

bool VolatilityMission::IsShowBanner(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry && entry->IsShowCompleteBanner;
}

bool VolatilityMission::IsShowBanner(WeeklyMissionType type) const {
  const WeeklyMission* entry = FindEntry(WeeklyMissions, type);
  return entry && entry->IsShowCompleteBanner;
}

// Does not save, unlike DoMission; the mark reaches storage with a later save. It lives in the
// entry, so it goes when CheckAndInit clears the list.
void VolatilityMission::SetBanner(DailyMissionType type) {
  if (DailyMisson* entry = FindEntry(DailyMissions, type)) entry->SetBanner(true);
}

void VolatilityMission::SetBanner(WeeklyMissionType type) {
  if (WeeklyMission* entry = FindEntry(WeeklyMissions, type)) entry->SetBanner(true);
}

int VolatilityMission::MissionOfValue(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry ? entry->count : 0;
}

int VolatilityMission::MissionOfValue(WeeklyMissionType type) const {
  const WeeklyMission* entry = FindEntry(WeeklyMissions, type);
  return entry ? entry->count : 0;
}

int VolatilityMission::MissionOfValue(MissionType type, int index) const {
  return type == MissionType::Daily ? MissionOfValue(static_cast<DailyMissionType>(index))
                                    : MissionOfValue(static_cast<WeeklyMissionType>(index));
}

// The target comes from UserCV and not from an entry, so it is known for missions that have not
// been counted yet.
int VolatilityMission::MissionOfStandardValue(DailyMissionType type) const {
  return UserCV::GetStandardCountOfDailyMission(type);
}

int VolatilityMission::MissionOfStandardValue(WeeklyMissionType type) const {
  return UserCV::GetStandardCountOfWeeklyMission(type);
}

int VolatilityMission::MissionOfStandardValue(MissionType type, int index) const {
  return type == MissionType::Daily ? MissionOfStandardValue(static_cast<DailyMissionType>(index))
                                    : MissionOfStandardValue(static_cast<WeeklyMissionType>(index));
}

// False covers both a reward still to be taken and a mission without an entry; use IsClear to
// learn whether there is something to take.
bool VolatilityMission::IsReceiveReward(DailyMissionType type) const {
  const DailyMisson* entry = FindEntry(DailyMissions, type);
  return entry && entry->IsReceiveReward;
}

bool VolatilityMission::IsReceiveReward(WeeklyMissionType type) const {
  const WeeklyMission* entry = FindEntry(WeeklyMissions, type);
  return entry && entry->IsReceiveReward;
}

bool VolatilityMission::IsReceiveReward(MissionType type, int index) const {
  return type == MissionType::Daily ? IsReceiveReward(static_cast<DailyMissionType>(index))
                                    : IsReceiveReward(static_cast<WeeklyMissionType>(index));
}

// Unlike the other functions taking a MissionType, this one does not treat an unknown type as
// Weekly but answers 0.
int VolatilityMission::AllClearMissionStandardCount(MissionType type, bool CheckException) const {
  int kinds = 0;
  int removed = 0;
  if (type == MissionType::Daily) {
    kinds = kDailyKinds;
    removed = static_cast<int>(UserCV::TycoonAllClear_RemovedDailyMissions.size());
  } else if (type == MissionType::Weekly) {
    kinds = kWeeklyKinds;
    removed = static_cast<int>(UserCV::TycoonAllClear_RemovedWeeklyMissions.size());
  } else {
    return 0;
  }
  if (!CheckException) return kinds;
  // Daily with the exception gives 6 - 1 = 5; if two daily kinds were listed as removed, it would
  // give 3 once the stages are all cleared. Weekly starts from 8 - 1 = 7.
  return kinds - 1 - (UserManager::IsAllClearStage() ? removed : 0);
}

int VolatilityMission::ClearedMissionCount(MissionType type) const {
  return type == MissionType::Daily ? ClearedAndReceived(DailyMissions) : ClearedAndReceived(WeeklyMissions);
}

bool VolatilityMission::IsValidReceiveReward(MissionType type) const {
  return type == MissionType::Daily ? AnyToReceive(DailyMissions) : AnyToReceive(WeeklyMissions);
}

// Weekly rewards waiting to be taken do not count here.
bool VolatilityMission::IsValidAlert() const {
  return IsValidReceiveReward(MissionType::Daily) || IsValidReceiveAllAccumulateReward(MissionType::Daily);
}

// Despite its name, the stored time is the midnight at which the current daily period began, as
// set by CheckAndInit. At 18:00 on that day the answer is 6 hours, 21600 seconds.
int VolatilityMission::GetRemainSecond_DailyMission() const {
  return SecondsUntil(LastCompleteTimeForDailyMission.AddDays(1));
}

int VolatilityMission::GetRemainSecond_WeeklyMission() const {
  return SecondsUntil(LastCompleteTimeForWeeklyMission.AddDays(7));
}

// The list holds the threshold values themselves, not their positions in GetDailyAccumulateValue.
bool VolatilityMission::IsCompleteReceiveAccumulateReward(MissionType type, int targetCount) const {
  return type == MissionType::Daily &&
         std::find(ReceivedDCCRewardList.begin(), ReceivedDCCRewardList.end(), targetCount) != ReceivedDCCRewardList.end();
}

// With a count of 7 and 3 already in the list, a target of 3 is refused as taken, 6 is valid and 9
// is not reached. The target is not checked against the real thresholds, so callers must pass one
// of them.
bool VolatilityMission::IsValidReceiveAccumulateReward(MissionType type, int targetCount) const {
  return type == MissionType::Daily && !IsCompleteReceiveAccumulateReward(type, targetCount) &&
         DailyMissionCompleteAccumulateCount >= targetCount;
}

bool VolatilityMission::IsValidReceiveAllAccumulateReward(MissionType type) const {
  return std::any_of(UserCV::GetDailyAccumulateValue.begin(), UserCV::GetDailyAccumulateValue.end(),
                     [&](int target) { return IsValidReceiveAccumulateReward(type, target); });
}
