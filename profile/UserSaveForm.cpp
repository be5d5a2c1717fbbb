// The profile's saved form: the "User1" object and the stage and skin lists of "User4" and "User5".
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/DeviceClock.h"
#include "engine/JsonWriter.h"
#include "engine/Log.h"
#include "profile/SavedText.h"
#include "profile/User.h"

namespace {

using engine::DateTime;
using engine::Json;

// The three precisions in which times are stored. A field must be written and read with the same
// one, or the saved text no longer parses and the field falls back.
constexpr std::string_view kSecondFormat = "yyyyMMddHHmmss";
constexpr std::string_view kHourFormat = "yyyyMMddHH";
constexpr std::string_view kDayFormat = "yyyyMMdd";

// Any JSON number, to the nearest int (halves to even); numbers written as text are accepted too.
// A missing or unreadable value reads as 0.
int ReadInt(const Json& object, std::string_view key) {
  const double number = engine::json::GetDouble(object, key, 0.0);
  // Infinity and NaN have no int value, and casting them would be undefined.
  if (!std::isfinite(number)) return 0;
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = engine::RoundSecondsHalfEven(number);
  // Limited before the cast, since converting a double outside the int range is undefined. A
  // stored 3000000000 reads as 2147483647.
  if (rounded < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

// Gives no value for anything but a string in exactly this format, which leaves the choice of
// fallback, and of a warning, to the caller.
std::optional<DateTime> ReadTime(const Json& object, std::string_view key, std::string_view format) {
  const Json& value = engine::json::Get(object, key);
  if (!value.is_string()) return std::nullopt;
  return DateTime::ParseExact(value.get_ref<const std::string&>(), format);
}

// Times kept to the second; older saves kept only the day ("yyyyMMdd"), read back as its midnight.
std::optional<DateTime> ReadSecondOrDay(const Json& object, std::string_view key) {
  // The finer form goes first. Both fields read this way are written to the second, so a day-only
  // value changes to the longer form with the next save.
  if (auto time = ReadTime(object, key, kSecondFormat)) return time;
  return ReadTime(object, key, kDayFormat);
}

// Keys every stored profile carries; a damaged one keeps the player going with a sound value.
DateTime RequiredTime(const Json& object, std::string_view key, std::string_view format, DateTime fallback) {
  if (auto time = ReadTime(object, key, format)) return *time;
  engine::Log::Warning("User: stored profile has no readable \"" + std::string(key) + "\"; using " + fallback.ToString());
  return fallback;
}

// Drops what the format cannot hold by writing the time and parsing it back: 14:35:20 in the hour
// format becomes 14:00:00. A fallback cut like this equals what a save and reload would return. If
// the text does not parse, the time stays uncut.
DateTime Cut(DateTime time, std::string_view format) {
  return DateTime::ParseExact(time.ToString(format), format).value_or(time);
}

// Reads numbers parted by bars and keeps the position of each piece: "3|x|7" gives 3, 0, 7, and
// "3|" gives 3, 0 because the piece after the last bar is empty.
std::vector<int> SplitQuests(const std::string& text) {
  std::vector<int> quests;
  // Without this, empty text would count as one bad piece and add quest 0.
  if (text.empty()) return quests;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    const std::size_t end = bar == std::string::npos ? text.size() : bar;
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
    // The stop test refuses a piece that only begins with a number, such as "12a".
    quests.push_back(error == std::errc() && stop == text.data() + end ? value : 0);  // a bad piece adds quest 0
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return quests;
}

// The reverse of SplitQuests. An empty list becomes empty text, which is read back as an empty
// list.
std::string JoinQuests(const std::vector<int>& quests) {
  std::string text;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    if (i) text += '|';
    text += std::to_string(quests[i]);
  }
  return text;
}

// Reads "quest|start|wait". One bad piece drops the whole entry, unlike SplitQuests, because a
// quest without its start or wait cannot be timed. Empty text means no automatic quest and is not
// worth a warning.
std::optional<AutoStartedQuest> ReadAutoQuest(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::size_t first = text.find('|');
  // When the first bar is missing, second becomes npos too, so the one test below covers both too
  // few and too many bars.
  const std::size_t second = first == std::string::npos ? first : text.find('|', first + 1);
  if (second == std::string::npos || text.find('|', second + 1) != std::string::npos) {
    engine::Log::Warning("User: stored automatic quest \"" + text + "\" is not three pieces; dropped");
    return std::nullopt;
  }
  // Accepts a piece only if the number fills it to the end.
  auto number = [&](std::size_t from, std::size_t to) -> std::optional<int> {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data() + from, text.data() + to, value);
    if (error != std::errc() || stop != text.data() + to) return std::nullopt;
    return value;
  };
  const auto quest = number(0, first);
  // Skips the first bar and stops before the second, so the parser sees the time alone.
  const auto start = DateTime::ParseExact(std::string_view(text).substr(first + 1, second - first - 1), kSecondFormat);
  const auto wait = number(second + 1, text.size());
  if (!quest || !start || !wait) {
    engine::Log::Warning("User: stored automatic quest \"" + text + "\" does not parse; dropped");
    return std::nullopt;
  }
  return AutoStartedQuest(*quest, *start, *wait);
}

// Reads an array of objects such as [{"i":3},{"i":5}] into 3, 5. Entries that are not objects are
// skipped, while an object without a readable "i" adds 0. Anything but an array gives an empty
// list.
std::vector<int> ReadIndexList(const Json& object, std::string_view key) {
  std::vector<int> values;
  const Json& list = engine::json::Get(object, key);
  if (!list.is_array()) return values;
  for (const auto& item : list)
    if (item.is_object()) values.push_back(ReadInt(item, "i"));
  return values;
}

// Writes the form ReadIndexList reads. The caller sets the key first, and the array becomes its
// value.
void WriteIndexList(engine::JsonWriter& w, const std::vector<int>& values) {
  w.BeginArray();
  for (int value : values) w.BeginObject().Int("i", value).EndObject();
  w.EndArray();
}

}  // namespace

// Builds the profile from three parts that are stored apart. Fields are found by key, so their
// order in the text does not matter, and a missing number becomes 0. The stage and skin arguments
// must be the arrays themselves; anything else leaves those lists unfilled.
User::User(const Json& profile, const Json& stageList, const Json& skinList) {
  // "now (device)" of the missing-key table: the device clock, cut to each format.
  const DateTime device = engine::DeviceClock::Now();

  if (stageList.is_array())
    for (const auto& item : stageList)
      if (item.is_object()) PlayedStageInfo.emplace_back(ReadInt(item, "i"), ReadInt(item, "si"));
  // Taken as stored, however large; CreateSectionInformations limits it when it builds the
  // sections.
  sectionLevel = ReadInt(profile, "sectionLevel");
  ClearedTutorialList = ReadIndexList(profile, "tutorial");
  DoingQuestIndexes = SplitQuests(engine::json::GetString(profile, "ui_currentQuest"));
  // An old save without the key has no quest just cleared.
  JustBeforeClearQuestIndex = engine::json::Has(profile, "ui_clearedQuest") ? ReadInt(profile, "ui_clearedQuest") : -1;
  NextQuestIndexes = SplitQuests(engine::json::GetString(profile, "ui_nextQuest"));
  autoStartQuest = ReadAutoQuest(engine::json::GetString(profile, "autoQuest"));
  ClearedQuestList = ReadIndexList(profile, "clearedQuest");
  const Json& upgrades = engine::json::Get(profile, "upgrade");
  if (upgrades.is_array())
    for (const auto& item : upgrades)
      if (item.is_object())
        TycoonUpgradeInfo.emplace_back(static_cast<TycoonGameType>(ReadInt(item, "gT")),
                                       static_cast<TycoonObjectType>(ReadInt(item, "t")), ReadInt(item, "l"));
  ReceivedSectionRewardIndexes = ReadIndexList(profile, "receiveSectionReward");
  if (skinList.is_array())
    for (const auto& item : skinList)
      if (item.is_object())
        FurnitureSkins.emplace_back(static_cast<FurnitureSkinItemType>(ReadInt(item, "t")), ReadInt(item, "i"),
                                    ReadInt(item, "e") != 0);

  upgradeCurrency = ReadInt(profile, "upgrade_C");
  cashCurrency = ReadInt(profile, "cash_C");
  rankCurrency = ReadInt(profile, "rank_C");
  decorationCurrency = ReadInt(profile, "deco_C");
  storyCurrency = ReadInt(profile, "story_C");
  keyCurrency = ReadInt(profile, "key_C");
  gamePlayCurrency = ReadInt(profile, "gp_C");
  petActionCurrency = ReadInt(profile, "petaction_C");
  // Falling back to the present means a lost charging time brings no sudden refill for time that
  // never counted.
  gamePlayCurrencyLastChargingTime = RequiredTime(profile, "gpC_LastChargeTime", kSecondFormat, Cut(device, kSecondFormat));
  petActionCurrencyLastChargingTime = RequiredTime(profile, "paC_LastChargeTime", kSecondFormat, Cut(device, kSecondFormat));
  if (auto received = ReadSecondOrDay(profile, "dr_LastReceiveTime")) {
    dailyRewardLastReceiveTime = *received;
  } else {
    // A day back, so that the 24 hours asked for by IsOpenValidDailyReward have passed as long as
    // the device and backend clocks agree.
    dailyRewardLastReceiveTime = Cut(device, kSecondFormat).AddDays(-1);
    engine::Log::Warning("User: stored profile has no readable \"dr_LastReceiveTime\"; the daily reward is open");
  }
  dispenserLevel = ReadInt(profile, "_dl");
  dispenserTreatCount = ReadInt(profile, "_dtc");
  // Falls back to the present like the two charging times above, but without a warning.
  treatDispenserLastChargingTime = ReadTime(profile, "_tlct", kSecondFormat).value_or(Cut(device, kSecondFormat));
  item_NotBreak_count = ReadInt(profile, "item_notBreak");
  item_DoubleUpgradeCurrency_count = ReadInt(profile, "item_x2Money");
  item_ImmediatelyCreate_count = ReadInt(profile, "item_immCreate");
  item_CureOne_count = ReadInt(profile, "item_cureOne");
  item_CureAll_count = ReadInt(profile, "item_cureAll");
  item_AddTime_count = ReadInt(profile, "item_plusTime");
  item_AddCustomer_count = ReadInt(profile, "item_plusPet");

  PurchasedToSpecial1 = ReadInt(profile, "flag_p1");
  PurchasedToSpecial2 = ReadInt(profile, "flag_p2");
  ReceiveRewardCount = ReadInt(profile, "rrc");
  ReceiveRewardDoingCount = ReadInt(profile, "rrdc");
  DailyRewardBoardNumber = ReadInt(profile, "dBoardNum");
  DailyRewardDoingDay = ReadInt(profile, "dDoingDay");
  AdvertiseLevel = ReadInt(profile, "ad_level");
  AdvertiseListIndex = ReadInt(profile, "ad_listIndex");
  // Kept to the day, so the fallback is today's midnight on the device rather than the current
  // time.
  AdvertiseResetTime = RequiredTime(profile, "ad_resetTime", kDayFormat, device.Date());
  // Serves as start and end alike when the live ops times are missing, which leaves an empty
  // window far in the past instead of an event that seems to be running.
  const DateTime tenYearsBack = Cut(device, kHourFormat).AddYears(-10);
  liveOpsData = LiveOpsUserData(ReadInt(profile, "loDay"), ReadInt(profile, "loSucceedCount"),
                                ReadTime(profile, "loStartTime", kHourFormat).value_or(tenYearsBack),
                                ReadTime(profile, "loEndTime", kHourFormat).value_or(tenYearsBack));
  // A missing start is likewise put far back, so that leftover buff seconds do not begin to run
  // from now.
  InfinityGPCurrencyStartDate = ReadSecondOrDay(profile, "ie_StartDate").value_or(device.Date().AddYears(-10));
  InfinityGPCurrencySeconds = ReadInt(profile, "ie_Second");
  // A missing key and an unreadable one both put the last spin a day back; only the unreadable one
  // is logged.
  if (engine::json::Has(profile, "rouletteTime")) {
    if (auto played = ReadTime(profile, "rouletteTime", kSecondFormat)) {
      rouletteLastPlayedTime = *played;
    } else {
      engine::Log::Info("Initialize rouletteTime");
      rouletteLastPlayedTime = Cut(device, kSecondFormat).AddDays(-1);
    }
  } else {
    rouletteLastPlayedTime = Cut(device, kSecondFormat).AddDays(-1);
  }
  roulettePlayCount = ReadInt(profile, "roulettePC");
  ReceivedPreOrderProduct = ReadInt(profile, "isReceivePreOrderProduct") != 0;
  PetAdoptCount = ReadInt(profile, "adoptCount");
  // An array is passed on as it is. Any other value except null is turned into text first and read
  // from that, and a missing or null one leaves the missions at their defaults.
  const Json& mission = engine::json::Get(profile, "missionData");
  if (mission.is_array())
    volatilityMission = VolatilityMission(mission);
  else if (!mission.is_null())
    volatilityMission = VolatilityMission(engine::json::ToString(mission));

  // These two calls come last because they need the loaded quest lists and advertising fields.
  CheckDoingQuestIntegrity();
  SetCheckAdvertiseListSystem(false);
}

// Writes the "User1" object. Keys and time formats must match those the constructor reads: a
// renamed key would come back as 0, an empty list or a fallback time. The stage and skin lists are
// left out, since StageJson and SkinJson write them on their own.
std::string User::ProfileJson() const {
  engine::JsonWriter w;
  w.Reserve(4096);
  w.BeginObject();
  w.Int("story_C", storyCurrency);
  w.Int("upgrade_C", upgradeCurrency);
  w.Int("cash_C", cashCurrency);
  w.Int("rank_C", rankCurrency);
  w.Int("key_C", keyCurrency);
  w.Int("deco_C", decorationCurrency);
  w.Int("gp_C", gamePlayCurrency);
  w.String("gpC_LastChargeTime", gamePlayCurrencyLastChargingTime.ToString(kSecondFormat));
  w.Int("petaction_C", petActionCurrency);
  w.String("paC_LastChargeTime", petActionCurrencyLastChargingTime.ToString(kSecondFormat));
  // To the second, so the 24-hour rule holds across restarts.
  w.String("dr_LastReceiveTime", dailyRewardLastReceiveTime.ToString(kSecondFormat));
  w.Int("sectionLevel", sectionLevel);
  w.String("rouletteTime", rouletteLastPlayedTime.ToString(kSecondFormat));
  w.Int("roulettePC", roulettePlayCount);
  w.Int("item_notBreak", item_NotBreak_count);
  w.Int("item_x2Money", item_DoubleUpgradeCurrency_count);
  w.Int("item_immCreate", item_ImmediatelyCreate_count);
  w.Int("item_cureOne", item_CureOne_count);
  w.Int("item_cureAll", item_CureAll_count);
  w.Int("item_plusTime", item_AddTime_count);
  w.Int("item_plusPet", item_AddCustomer_count);
  w.Int("flag_p1", PurchasedToSpecial1);
  w.Int("flag_p2", PurchasedToSpecial2);
  w.Int("rrc", ReceiveRewardCount);
  w.Int("rrdc", ReceiveRewardDoingCount);
  w.Int("ad_level", AdvertiseLevel);
  w.Int("ad_listIndex", AdvertiseListIndex);
  w.String("ad_resetTime", AdvertiseResetTime.ToString(kDayFormat));
  w.Int("_dl", dispenserLevel);
  w.Int("_dtc", dispenserTreatCount);
  w.String("_tlct", treatDispenserLastChargingTime.ToString(kSecondFormat));
  // Stored as 1 or 0, and the constructor takes any value other than 0 as true.
  w.Int("isReceivePreOrderProduct", ReceivedPreOrderProduct ? 1 : 0);
  w.Int("loDay", liveOpsData.PlayedDay);
  w.Int("loSucceedCount", liveOpsData.SucceedCount);
  // Live ops times keep the hour only, so minutes and seconds are gone after a reload.
  w.String("loStartTime", liveOpsData.evtStartTime.ToString(kHourFormat));
  w.String("loEndTime", liveOpsData.evtEndTime.ToString(kHourFormat));
  w.Int("adoptCount", PetAdoptCount);
  // To the second, so a buff started in the evening survives a restart.
  w.String("ie_StartDate", InfinityGPCurrencyStartDate.ToString(kSecondFormat));
  w.Int("ie_Second", InfinityGPCurrencySeconds);
  // The key must come directly before WriteJSON, which supplies its value.
  w.Key("missionData");
  volatilityMission.WriteJSON(w);
  w.String("ui_currentQuest", JoinQuests(DoingQuestIndexes));
  w.Int("ui_clearedQuest", JustBeforeClearQuestIndex);
  w.String("ui_nextQuest", JoinQuests(NextQuestIndexes));
  // Stays empty without an automatic quest, and ReadAutoQuest takes that as none. Otherwise the
  // three pieces must keep this order, since they carry no names.
  std::string autoQuest;
  if (autoStartQuest)
    autoQuest = std::to_string(autoStartQuest->TargetQuestIndex) + "|" +
                autoStartQuest->QuestStartTime.ToString(kSecondFormat) + "|" + std::to_string(autoStartQuest->WaitTime);
  w.String("autoQuest", autoQuest);
  WriteIndexList(w.Key("clearedQuest"), ClearedQuestList);
  WriteIndexList(w.Key("receiveSectionReward"), ReceivedSectionRewardIndexes);
  // The station, its game and its level go under "t", "gT" and "l", the same short keys the
  // constructor reads.
  w.Key("upgrade").BeginArray();
  for (const auto& info : TycoonUpgradeInfo)
    w.BeginObject()
        .Int("t", static_cast<int>(info.type))
        .Int("gT", static_cast<int>(info.gameType))
        .Int("l", info.level)
        .EndObject();
  w.EndArray();
  WriteIndexList(w.Key("tutorial"), ClearedTutorialList);
  w.Int("dBoardNum", DailyRewardBoardNumber);
  w.Int("dDoingDay", DailyRewardDoingDay);
  w.EndObject();
  return w.Take();
}

// Gives the "User4" text in the form {"list":[{"i":0,"si":3}]}. The constructor expects the inner
// array, so the list has to be taken out of this outer object before it is passed in.
std::string User::StageJson() const {
  // Being static, this is shared by all User objects and not tied to one profile. The function
  // below captures nothing and works from the list it is given, so its text depends on that list
  // alone.
  static SavedText<std::vector<StageInfo>> saved;
  return saved.Get(PlayedStageInfo, [](const std::vector<StageInfo>& stages) {
    engine::JsonWriter w;
    // A size estimate: a compact entry with one-digit numbers takes 14 characters and a comma, and
    // 20 leaves room for longer ones. The 16 covers the outer object.
    w.Reserve(16 + stages.size() * 20);
    w.BeginObject().Key("list").BeginArray();
    for (const auto& stage : stages) w.BeginObject().Int("i", stage.StageIndex).Int("si", stage.SubStageIndex).EndObject();
    w.EndArray().EndObject();
    return w.Take();
  });
}

// Gives the "User5" text in the same outer form as StageJson, with its own static SavedText. The
// equipped mark is written as 1 or 0 under "e".
std::string User::SkinJson() const {
  static SavedText<std::vector<FurnitureSkin>> saved;
  return saved.Get(FurnitureSkins, [](const std::vector<FurnitureSkin>& skins) {
    engine::JsonWriter w;
    // A compact skin entry with one-digit numbers takes 19 characters and a comma, so 24 leaves a
    // little room for larger indexes.
    w.Reserve(16 + skins.size() * 24);
    w.BeginObject().Key("list").BeginArray();
    for (const auto& skin : skins)
      w.BeginObject().Int("t", static_cast<int>(skin.type)).Int("i", skin.index).Int("e", skin.equip ? 1 : 0).EndObject();
    w.EndArray().EndObject();
    return w.Take();
  });
}
