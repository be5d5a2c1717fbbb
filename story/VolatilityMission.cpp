/*
 * Holds the daily and weekly mission progress and converts it to and from JSON. Both loading
 * constructors set the defaults first and then let LoadFrom replace them, so input of the wrong
 * shape leaves a usable, empty state. JSONData builds a tree and WriteJSON streams the same
 * content directly; a new field has to go into both, as well as into SetDefaults and LoadFrom.
 */
#include "story/VolatilityMission.h"

#include <charconv>

#include "backend/BackendManager.h"

namespace {

// Times are kept to the hour: 14:35 is written with hour 14 and reads back as 14:00.
constexpr std::string_view kTimeFormat = "yyyyMMddHH";

std::vector<int> SplitInts(const std::string& text) {
  std::vector<int> values;
  // Without this check an empty text would give one value 0 instead of an empty list.
  if (text.empty()) return values;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    const std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    int value = 0;
    // A piece that isn't a number leaves `value` at 0, so "3||7" gives 3, 0, 7 and the later
    // values keep their places.
    std::from_chars(piece.data(), piece.data() + piece.size(), value);
    values.push_back(value);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return values;
}

template <typename Entry, typename Kind>
std::vector<Entry> ReadEntries(const engine::Json& list) {
  std::vector<Entry> entries;
  if (!list.is_array()) return entries;
  for (const auto& item : list) {
    // Items that aren't objects are left out, so the result can be shorter than the stored list.
    if (!item.is_object()) continue;
    Entry entry;
    entry.type = static_cast<Kind>(engine::json::GetInt(item, "t"));
    entry.count = engine::json::GetInt(item, "c");
    // The entry flags are stored as the numbers 0 and 1, unlike "cd" and "cw", which are booleans.
    entry.IsReceiveReward = engine::json::GetInt(item, "r") != 0;
    entry.IsShowCompleteBanner = engine::json::GetInt(item, "b") != 0;
    entries.push_back(entry);
  }
  return entries;
}

template <typename Entry>
engine::Json WriteEntries(const std::vector<Entry>& entries) {
  engine::Json list = engine::Json::array();
  for (const auto& entry : entries)
    list.push_back({{"t", static_cast<int>(entry.type)},
                    {"c", entry.count},
                    {"r", entry.IsReceiveReward ? 1 : 0},
                    {"b", entry.IsShowCompleteBanner ? 1 : 0}});
  return list;
}

}  // namespace

VolatilityMission::VolatilityMission() { SetDefaults(); }

// Expects the bare mission object as text. The wrapped array that WriteJSON produces is not an
// object, so it would leave the defaults in place.
VolatilityMission::VolatilityMission(const std::string& json) {
  SetDefaults();
  auto parsed = engine::json::Parse(json, "mission data");
  if (parsed && parsed->is_object()) LoadFrom(*parsed);
}

// Reads the wrapped form [{"S": {...}}] that JSONData returns, and looks at the first element
// only.
VolatilityMission::VolatilityMission(const engine::Json& list) {
  SetDefaults();
  if (!list.is_array() || list.empty() || !list[0].is_object()) return;
  const auto& object = engine::json::Get(list[0], "S");
  if (object.is_object()) LoadFrom(object);
}

void VolatilityMission::SetDefaults() {
  DailyMissions.clear();
  WeeklyMissions.clear();
  // Midnight a year ago stands for "long past", and both periods start from the same moment.
  LastCompleteTimeForDailyMission = BackendManager::DateTimeNow().Date().AddYears(-1);
  LastCompleteTimeForWeeklyMission = LastCompleteTimeForDailyMission;
  IsReceiveDailyMissionCompleteReward = false;
  IsReceiveWeeklyMissionCompleteReward = false;
  DailyMissionCompleteAccumulateCount = 0;
  ReceivedDCCRewardList.clear();
}

void VolatilityMission::LoadFrom(const engine::Json& object) {
  // A mission object without the track counter is from no writer of ours: the defaults stand.
  if (!engine::json::Has(object, "dailyCCC")) return;
  DailyMissions = ReadEntries<DailyMisson, DailyMissionType>(engine::json::Get(object, "dailyList"));
  WeeklyMissions = ReadEntries<WeeklyMission, WeeklyMissionType>(engine::json::Get(object, "weeklyList"));
  // A period start that does not parse keeps its default, which makes the next check start a new period.
  if (auto t = engine::DateTime::ParseExact(engine::json::GetString(object, "dailyTime"), kTimeFormat))
    LastCompleteTimeForDailyMission = *t;
  if (auto t = engine::DateTime::ParseExact(engine::json::GetString(object, "weeklyTime"), kTimeFormat))
    LastCompleteTimeForWeeklyMission = *t;
  IsReceiveDailyMissionCompleteReward = engine::json::GetBool(object, "cd");
  IsReceiveWeeklyMissionCompleteReward = engine::json::GetBool(object, "cw");
  DailyMissionCompleteAccumulateCount = engine::json::GetInt(object, "dailyCCC");
  ReceivedDCCRewardList = SplitInts(engine::json::GetString(object, "dailyCCList"));
}

// The reverse of SplitInts: {3, 7} becomes "3|7", and an empty list becomes an empty text that
// reads back as an empty list.
static std::string JoinTaken(const std::vector<int>& list) {
  std::string taken;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) taken += '|';
    taken += std::to_string(list[i]);
  }
  return taken;
}

// Keys in the order JSONData's tree writes them (sorted).
template <typename Entry>
static void WriteEntryList(engine::JsonWriter& w, const std::vector<Entry>& entries) {
  w.BeginArray();
  for (const auto& entry : entries)
    w.BeginObject()
        .Int("b", entry.IsShowCompleteBanner ? 1 : 0)
        .Int("c", entry.count)
        .Int("r", entry.IsReceiveReward ? 1 : 0)
        .Int("t", static_cast<int>(entry.type))
        .EndObject();
  w.EndArray();
}

// The writer puts keys out in the order of the calls, so they are made in sorted order by hand:
// "dailyCCC", "dailyCCList", "dailyList", "dailyTime". A new key must go in at its sorted place to
// keep the output in line with JSONData.
void VolatilityMission::WriteJSON(engine::JsonWriter& w) const {
  w.BeginArray().BeginObject().Key("S").BeginObject();
  w.Bool("cd", IsReceiveDailyMissionCompleteReward)
      .Bool("cw", IsReceiveWeeklyMissionCompleteReward)
      .Int("dailyCCC", DailyMissionCompleteAccumulateCount)
      .String("dailyCCList", JoinTaken(ReceivedDCCRewardList))
      .Key("dailyList");
  // The "dailyList" key is already written by the chain above, so the array has to follow directly
  // as its value.
  WriteEntryList(w, DailyMissions);
  w.String("dailyTime", LastCompleteTimeForDailyMission.ToString(kTimeFormat)).Key("weeklyList");
  WriteEntryList(w, WeeklyMissions);
  w.String("weeklyTime", LastCompleteTimeForWeeklyMission.ToString(kTimeFormat));
  w.EndObject().EndObject().EndArray();
}

engine::Json VolatilityMission::JSONData() const {
  const std::string taken = JoinTaken(ReceivedDCCRewardList);
  engine::Json object = {
      {"dailyList", WriteEntries(DailyMissions)},
      {"weeklyList", WriteEntries(WeeklyMissions)},
      {"dailyTime", LastCompleteTimeForDailyMission.ToString(kTimeFormat)},
      {"weeklyTime", LastCompleteTimeForWeeklyMission.ToString(kTimeFormat)},
      {"cd", IsReceiveDailyMissionCompleteReward},
      {"cw", IsReceiveWeeklyMissionCompleteReward},
      {"dailyCCC", DailyMissionCompleteAccumulateCount},
      {"dailyCCList", taken},
  };
  // The one-element array with the "S" object is the shape the list constructor unwraps.
  return engine::Json::array({engine::Json{{"S", std::move(object)}}});
}
