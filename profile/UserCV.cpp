/*
 * Supplies the player-side balance numbers: prices, reward tables, mission targets, timed waits,
 * day gates and the screen points where reward icons land. A price starts from a table or formula
 * here, may be replaced by a `BackendManager` value and may then be changed by a running price
 * event. State that outlives a call sits in stored settings, or in tables built on first use and
 * kept until the program ends. Waits and gates work in pairs: a setter writes a time stamp and a
 * getter reads it back, and the getters never write, so callers must stamp after granting. Lookups
 * outside a table return a fallback value instead of failing.
 */
#include "profile/UserCV.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "house/TopInfoBar.h"
#include "shell/Screen.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/Utilities.h"
#include "shop/QuillbitEventManager.h"
#include "story/QuestDataLoader.h"

namespace {

using engine::DateTime;
using FT = FurnitureSkinItemType;
using RT = RewardType;

// Stored waits are written and parsed with this one format. If it changed, stamps already on a
// device would no longer parse and `StoredTime` would answer with the present moment, ending those
// waits early.
constexpr std::string_view kStampFormat = "yyyyMMddHHmmss";
// Keeps the day only, so a parsed stamp means midnight at the start of that day. `IsOpenToday`
// depends on this.
constexpr std::string_view kDayFormat = "yyyyMMdd";

// The bound 5 is the last index of both six-entry dispenser arrays in `UserCV`. It has to move
// together with their length: level 9 reads entry 5, level -1 reads entry 0.
int ClampLevel(int level) { return std::clamp(level, 0, 5); }

// The clock is read once, so a missing key and an unreadable value both give the same "now". A
// caller that subtracts the current time then sees no wait left, which is how a player without a
// stamp starts.
DateTime StoredTime(std::string_view key) {
  const DateTime now = BackendManager::DateTimeNow();
  if (!engine::Prefs::HasKey(key)) return now;
  return DateTime::ParseExact(engine::Prefs::GetString(key), kStampFormat).value_or(now);
}

// Stores the moment the wait ends, not the moment it began. A later change to a wait's length
// therefore affects new waits only.
void StoreTime(std::string_view key, int secondsFromNow) {
  engine::Prefs::SetString(key, BackendManager::DateTimeNow().AddSeconds(secondsFromNow).ToString(kStampFormat));
}

// Open on any calendar day after the stored one.
bool IsOpenToday(std::string_view key) {
  const DateTime now = BackendManager::DateTimeNow();
  // Yesterday is the default for a key that was never written, which makes a new player's gate
  // open.
  const std::string yesterday = now.AddDays(-1).ToString(kDayFormat);
  const std::string stored = engine::CheckedPrefs::GetString(key, yesterday);
  const auto midnight = DateTime::ParseExact(stored, kDayFormat);
  // A stamp that can't be parsed opens the gate instead of locking the player out for good.
  if (!midnight) return true;
  // Measured from midnight of the stamped day, not from the moment of use. A gate used at 23:50
  // gives about 0.99 days at 23:55 and stays shut, then reaches 1.0 at midnight and opens. If the
  // clock moves back before the stamped day, the difference is negative and the gate stays shut.
  return (now - *midnight).TotalDays() >= 1.0;
}

void StampToday(std::string_view key) {
  engine::CheckedPrefs::SetString(key, BackendManager::DateTimeNow().ToString(kDayFormat));
}

// "{prefix}{type:D2}{index + 1:D2}".
std::string SkinKey(const char* prefix, FurnitureSkinItemType type, int index) {
  // `snprintf` cuts off anything beyond 63 characters. The prefixes used here are far shorter, so
  // the numbers fit. Type 4 with index 2 and prefix "fSkinAlert_" gives "fSkinAlert_0403".
  char key[64];
  std::snprintf(key, sizeof key, "%s%02d%02d", prefix, static_cast<int>(type), index + 1);
  return key;
}

// The badge reader and both badge writers build their key here, so they can't drift apart.
std::string SkinAlertKey(FurnitureSkinItemType type, int index) { return SkinKey("fSkinAlert_", type, index); }

// Prices by skin index for one furniture type. Index 0 has no column, because
// `GetFurnitureSkinPrice` starts it at 0 without reading a row.
struct SkinPriceRow {
  int low;   // index 1 to 2
  int mid;   // index 3 to 4
  int high;  // index 5 and above
};

SkinPriceRow SkinPrices(FurnitureSkinItemType type) {
  switch (type) {
    case FT::c1_furnitures:
    case FT::c1_stovewall: return {0, 100, 200};
    case FT::c1_floor: return {0, 200, 200};
    case FT::c1_bathroomfloor: return {30, 30, 30};
    case FT::c1_carpet2:
    case FT::c1_cattower: return {30, 150, 200};
    case FT::c1_cushion1:
    case FT::c1_toy:
    case FT::c1_cushion2: return {50, 200, 200};
    case FT::c2_sink:
    case FT::c2_cabinet:
    case FT::c2_floor:
    case FT::c2_cushion1:
    case FT::c2_cushion2:
    case FT::c3_mailbox:
    case FT::c3_fountainaround:
    case FT::c3_cattower1:
    case FT::c3_cattower2:
    case FT::c3_cushion1: return {100, 100, 100};
    case FT::c3_maingarden:
    case FT::c3_mainleftgarden: return {150, 150, 150};
    case FT::c3_doghouse:
    case FT::c3_fountainupper:
    case FT::c3_cattower5: return {300, 300, 300};
    // Types without a case of their own cost 200 at each index from 1 up. A newly added type lands
    // here until it gets a case.
    default: return {200, 200, 200};
  }
}

// Links a quest to the furniture type that goes with it. The table below is searched in both
// directions.
struct QuestSkin {
  int quest;
  FurnitureSkinItemType type;
};

// Each quest and each type occurs once, so the two lookups are exact inverses for listed pairs. A
// repeated entry would break that, since both searches stop at the first match.
constexpr QuestSkin kQuestSkins[] = {
    {3, FT::c1_furnitures},     {7, FT::c1_stovewall},      {8, FT::c1_floor},          {10, FT::c1_cushion1},
    {13, FT::c1_bathroomfloor}, {16, FT::c1_carpet2},       {17, FT::c1_toy},           {20, FT::c1_cattower},
    {21, FT::c1_cushion2},      {28, FT::c2_sink},          {30, FT::c2_cabinet},       {31, FT::c2_floor},
    {39, FT::c2_refrigerator},  {41, FT::c2_cattower},      {44, FT::c2_wall},          {50, FT::c2_table},
    {52, FT::c2_cushion1},      {55, FT::c2_standcabinet},  {72, FT::c2_cushion2},      {84, FT::c3_mailbox},
    {85, FT::c3_maingarden},    {90, FT::c3_mainleftgarden}, {92, FT::c3_doghouse},     {101, FT::c3_swingchair},
    {114, FT::c3_cushion1},     {115, FT::c3_fountainupper}, {117, FT::c3_fountainaround}, {120, FT::c3_cattower1},
    {127, FT::c3_birdhouse},    {128, FT::c3_cattower2},    {133, FT::c3_cattower3},    {138, FT::c3_bench1},
    {139, FT::c3_bench2},       {140, FT::c3_rug},          {143, FT::c3_cattower4},    {159, FT::c3_cattower5},
};

using Ladder = std::array<AdvertiseReward, UserCV::AdvertiseRewardListItemCount>;

// The function-local static runs its initializer once, at the first call, and C++ makes that safe
// against concurrent first calls. Whatever `GetVariable` returns then stays in use for the rest of
// the run.
const std::array<Ladder, UserCV::AdRewardInfoLength>& Ladders() {
  static const auto ladders = [] {
    std::array<Ladder, UserCV::AdRewardInfoLength> table = {{
        {{{RT::Currency_Upgrade, 1000}, {RT::Currency_Cash, 10}, {RT::Currency_Upgrade, 1000}, {RT::Currency_Cash, 10},
          {RT::Currency_Upgrade, 1000}, {RT::Currency_Cash, 10}, {RT::Currency_Decoration, 30}}},
        {{{RT::Currency_Upgrade, 1000}, {RT::Currency_Upgrade, 1000}, {RT::Currency_Cash, 10}, {RT::Currency_Upgrade, 500},
          {RT::Currency_Cash, 20}, {RT::Currency_Upgrade, 500}, {RT::Currency_Cash, 50}}},
        {{{RT::Currency_Upgrade, 1000}, {RT::Currency_Cash, 10}, {RT::Currency_Upgrade, 1000}, {RT::Currency_Upgrade, 500},
          {RT::Currency_Upgrade, 500}, {RT::Currency_Cash, 20}, {RT::Currency_Decoration, 30}}},
    }};
    for (std::size_t list = 0; list < table.size(); ++list)
      for (std::size_t tier = 0; tier < table[list].size(); ++tier) {
        // Lists count from 1 in the lookup code but tiers count from 0: the first entry of the
        // first ladder is "list1_tier0".
        const std::string code = "list" + std::to_string(list + 1) + "_tier" + std::to_string(tier);
        // Only the count can be replaced. The reward type of a tier is fixed by the table above.
        table[list][tier].Count =
            BackendManager::GetVariable(ChartVariableType::Reward, "advertise", code, table[list][tier].Count);
      }
    return table;
  }();
  return ladders;
}

// Built once like the ladders. The codes run from "tier0" to "tier6", and only the amounts can be
// replaced, not the reward types.
const std::array<DailyRewardItemType, 7>& DailyBoard() {
  static const auto board = [] {
    std::array<DailyRewardItemType, 7> days = {{{RT::Currency_Cash, 30},
                                                 {RT::Item_CureOne, 3},
                                                 {RT::Currency_Cash, 30},
                                                 {RT::Item_CureAll, 3},
                                                 {RT::Currency_Cash, 50},
                                                 {RT::Item_ImmediatelyCreate, 3},
                                                 {RT::Currency_Cash, 100}}};
    for (std::size_t day = 0; day < days.size(); ++day)
      days[day].amount =
          BackendManager::GetVariable(ChartVariableType::Reward, "daily", "tier" + std::to_string(day), days[day].amount);
    return days;
  }();
  return board;
}

// One mission: the count that completes it, what it pays and which quick start goes with it. A row
// is found by position alone, so the order must match the numeric values of the mission enum.
struct MissionRow {
  int target;
  MissionRewardType reward;
  MissionQuickStartType quickStart;
};

// Indexed by `DailyMissionType`. Inserting a row in the middle would shift the target, reward and
// quick start of the missions after it.
constexpr std::array<MissionRow, 6> kDailyMissions = {{
    {1, {RT::Currency_Cash, 10}, MissionQuickStartType::GameStart},
    {1, {RT::Buff_InfinityGamePlayCurrency, 900}, MissionQuickStartType::Roulette},
    {1, {RT::Currency_Decoration, 20}, MissionQuickStartType::GameStart},
    {1, {RT::Currency_PetAction, 4}, MissionQuickStartType::Dictionary},
    {1, {RT::Currency_GamePlay, 1}, MissionQuickStartType::Screenshot},
    {3, {RT::Currency_Cash, 10}, MissionQuickStartType::GameStart},
}};

// Indexed by `WeeklyMissionType`, under the same ordering rule as the daily table.
constexpr std::array<MissionRow, 8> kWeeklyMissions = {{
    {10, {RT::Currency_Cash, 20}, MissionQuickStartType::GameStart},
    {3, {RT::Currency_Cash, 20}, MissionQuickStartType::GameStart},
    {30, {RT::Currency_Cash, 30}, MissionQuickStartType::Dictionary},
    {30, {RT::Currency_Cash, 30}, MissionQuickStartType::Dictionary},
    {30, {RT::Currency_Cash, 30}, MissionQuickStartType::Dictionary},
    {30, {RT::Currency_Cash, 30}, MissionQuickStartType::Dictionary},
    {5, {RT::Currency_Cash, 50}, MissionQuickStartType::Advertise},
    {1, {RT::Currency_Cash, 50}, MissionQuickStartType::None},
}};

// Turns an index into a row pointer, or null when it is negative or past the end. Mission getters
// test for null, so an enum value cast from an arbitrary integer can't read outside the table.
template <std::size_t N>
const MissionRow* RowOf(const std::array<MissionRow, N>& table, int index) {
  return index >= 0 && index < static_cast<int>(N) ? &table[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

int UserCV::GetMaxTreatDispenserCountRange(int level) { return TreatDispenserCounts[ClampLevel(level)]; }

int UserCV::GetTreatDispenserLevelUpPrice(int level) { return TreatDispenserLevelUpPrices[ClampLevel(level)]; }

// Asks `GetVariable` on each call and keeps no copy of its own, unlike the ladders and the daily
// board.
int UserCV::EnergyChargePrice() { return BackendManager::GetVariable(ChartVariableType::ProductPrice, "charge_energy", 100); }

DateTime UserCV::GetDispenserWaitEndDate() { return StoredTime("FreeDispenser"); }
void UserCV::SetDispenserWaitEndDate() { StoreTime("FreeDispenser", DispenserDelaySecond); }
DateTime UserCV::GetAutoTreatEndDate() { return StoredTime("AutoTreat"); }
void UserCV::SetAutoTreatEndDate() { StoreTime("AutoTreat", AutoTreatTime); }

// Returns a copy, so a caller can change the vector without touching the shared ladder.
std::optional<std::vector<AdvertiseReward>> UserCV::AdvertiseRewardList(int listIndex) {
  if (listIndex < 0 || listIndex >= AdRewardInfoLength) return std::nullopt;
  const Ladder& ladder = Ladders()[static_cast<std::size_t>(listIndex)];
  return std::vector<AdvertiseReward>(ladder.begin(), ladder.end());
}

RewardType UserCV::AdRewardListLastRewardType(int listIndex) {
  // An unknown ladder reports cash, which is also the true last reward of ladder 1, so the result
  // doesn't tell whether the index was valid.
  if (listIndex < 0 || listIndex >= AdRewardInfoLength) return RT::Currency_Cash;
  return Ladders()[static_cast<std::size_t>(listIndex)].back().Type;
}

bool UserCV::IsValidAccessAd() { return IsOpenToday("_AccessAd"); }
void UserCV::SetValidAccessAd() { StampToday("_AccessAd"); }

int UserCV::GetTimeSkipPrice(int remainSecond) {
  // The division comes first and drops the remainder, so only full 300-second blocks count: 1799
  // seconds is 5 blocks and costs 25, 1800 seconds costs 30.
  int price = remainSecond / 300 * 5;
  // Without the price-event service the base price stands.
  if (const QuillbitEventManager* events = QuillbitEventManager::Instance())
    price = events->ApplyPrice(QuillbitEventType::DiscountQuest, price);
  // Checked after the event has been applied, so neither a wait under 300 seconds nor a discount
  // down to 0 makes the skip free.
  return price == 0 ? 1 : price;
}

// Tells whether the player's story currency covers at least one quest, in progress or next. It
// compares costs one at a time and spends nothing.
bool UserCV::VaildToPlayQuest(const User& user) {
  auto affordable = [&](int questIndex) {
    const auto row = QuestDataLoader::LoadData(questIndex);
    // The cost is read from the third column, so a missing or shorter row counts as not
    // affordable.
    if (!row || row->size() < 3) return false;
    int cost = 0;
    const std::string& text = (*row)[2];
    // On text that is not a number, or one too large for an int, `from_chars` leaves `cost` at 0,
    // and the test below then rejects the quest.
    std::from_chars(text.data(), text.data() + text.size(), cost);
    // A quest with cost 0 doesn't count as affordable, even though the player could pay for it.
    return cost > 0 && cost <= user.storyCurrency;
  };
  return std::any_of(user.DoingQuestIndexes.begin(), user.DoingQuestIndexes.end(), affordable) ||
         std::any_of(user.NextQuestIndexes.begin(), user.NextQuestIndexes.end(), affordable);
}

PriceInfo UserCV::GetFurnitureSkinPrice(FurnitureSkinItemType type, int index) {
  const int number = static_cast<int>(type);
  int price = 0;
  // Index 0, and type numbers outside 1 to 36, keep a base price of 0.
  if (index >= 1 && number >= 1 && number <= 36) {
    const SkinPriceRow row = SkinPrices(type);
    // For c1_carpet2 this gives 30 at index 2, 150 at index 3 and 200 from index 5.
    price = index <= 2 ? row.low : index <= 4 ? row.mid : row.high;
  }
  const std::string code = std::string(FurnitureSkinItemTypeName(type)) + "_" + std::to_string(index);
  // The lookup also runs for a base price of 0, so a returned value can put a price on index 0.
  // The code uses the plain index here, not index + 1 as the skin keys do.
  price = BackendManager::GetVariable(ChartVariableType::FurniturePrice, code, price);
  // Free skins skip the event. Unlike `GetTimeSkipPrice`, there is no minimum afterwards, so the
  // event's result stands as it is.
  if (price >= 1)
    if (const QuillbitEventManager* events = QuillbitEventManager::Instance())
      price = events->ApplyPrice(QuillbitEventType::DiscountFurniture, price);
  return PriceInfo(CurrencyType::Decoration_Right, price);
}

FurnitureSkinItemType UserCV::FurnitreSkinItemTypeOfQuestNumber(int questNumber) {
  for (const auto& entry : kQuestSkins)
    if (entry.quest == questNumber) return entry.type;
  // An unlisted quest gives the same type as quest 13. Callers that need to know whether a quest
  // has a skin must check the answer with the reverse lookup.
  return FT::c1_bathroomfloor;
}

int UserCV::QuestNumberOfFurnitreSkinItemType(FurnitureSkinItemType type) {
  for (const auto& entry : kQuestSkins)
    if (entry.type == type) return entry.quest;
  // No row uses quest 0, so 0 clearly means "no quest".
  return 0;
}

std::string UserCV::FurnitureSkinName(FurnitureSkinItemType type, int index) {
  return Localization::Get(SkinKey("UI_fSkinName_", type, index));
}

// Decides whether a skin shows its badge. Skins that count as later additions for the running
// version follow a different rule from the rest, because nothing has been written for them yet.
bool UserCV::IsExistNewSkin(FurnitureSkinItemType type, int index) {
  static constexpr FT kLaterSkinTypes[] = {FT::c1_furnitures, FT::c1_stovewall, FT::c1_carpet2, FT::c1_cattower,
                                           FT::c1_cushion1,   FT::c1_toy,       FT::c1_cushion2};
  const bool laterType = std::find(std::begin(kLaterSkinTypes), std::end(kLaterSkinTypes), type) != std::end(kLaterSkinTypes);
  bool laterSkin = false;
  // The higher version has to be tested first, since a version above 3.8.0 passes the 3.4.0 test
  // too. In that branch index 5 is the later one and index 4 falls back to the ordinary rule.
  if (Utilities::IsHigherVersion("3.8.0"))
    laterSkin = (laterType && index == 5) || (type == FT::c1_floor && index == 3);
  else if (Utilities::IsHigherVersion("3.4.0"))
    laterSkin = laterType && index == 4;
  // Written values are -1 and 1, so 0 means "never written".
  const int stored = engine::Prefs::GetInt(SkinAlertKey(type, index), 0);
  // A later skin shows its badge only while its key is unwritten, and either written value ends
  // that. Another skin shows it only after `SetAlertNewSkin` has stored -1.
  return laterSkin ? stored == 0 : stored < 0;
}

void UserCV::SetAlertNewSkin(FurnitureSkinItemType type, int index) { engine::Prefs::SetInt(SkinAlertKey(type, index), -1); }

void UserCV::SetConfirmNewSkin(FurnitureSkinItemType type, int index) { engine::Prefs::SetInt(SkinAlertKey(type, index), 1); }

// The board number has no effect: each board pays the same seven days. Days count from 0, and a
// day outside 0 to 6 gives a default-constructed reward.
DailyRewardItemType UserCV::GetDailyRewardType(int /*boardNumber*/, int day) {
  if (day < 0 || day > 6) return {};
  return DailyBoard()[static_cast<std::size_t>(day)];
}

// The order matters to callers that pick by position. Positions 0 and 3 hold the same prize, so a
// type and amount don't identify a slot.
std::array<RouletteItemInfo, 6> UserCV::GetRouletteItemInfo() {
  return {{{RT::Currency_Decoration, 10},
           {RT::Currency_GamePlay, 1},
           {RT::Currency_PetAction, 4},
           {RT::Currency_Decoration, 10},
           {RT::Currency_Cash, 10},
           {RT::Currency_Upgrade, 500}}};
}

std::string UserCV::RewardIconSkinName(RewardType type, int amount) {
  switch (type) {
    // The amount matters for cash alone: 99 uses the single picture, 100 the plural one.
    case RT::Currency_Cash: return amount >= 100 ? "CashCurrencies" : "CashCurrency";
    case RT::Currency_Upgrade: return "UpgradeCurrency";
    case RT::Currency_GamePlay: return "GamePlayCurrency";
    case RT::Item_NotBreak: return "NotBreak";
    case RT::Item_DoubleUpgradeCurrency: return "DoubleUpgradeCurrency";
    case RT::Item_ImmediatelyCreate: return "ImmediatelyCreate";
    case RT::Item_AddCustomer: return "AddCustomer";
    case RT::Item_AddTime: return "AddTime";
    case RT::Item_CureAll: return "CureAll";
    case RT::Item_CureOne: return "CureOne";
    case RT::Buff_InfinityGamePlayCurrency: return "GamePlayCurrencyInfinity";
    case RT::StoryCurrency: return "StoryCurrency";
    case RT::Currency_Decoration: return "DecorationCurrency";
    case RT::Currency_RankCash: return "RankCurrency";
    case RT::Currency_PetAction: return "PetActionCurrency";
    default: return "";
  }
}

namespace {

// Scales with the screen: 1000 by 2000 gives x 600 and y -1200. It also stands in for an icon that
// is missing.
engine::Vec3 DefaultFlightTarget() {
  return {0.6f * static_cast<float>(Screen::width), -0.6f * static_cast<float>(Screen::height), 0};
}

engine::Vec3 IconPosition(engine::Transform* icon) { return icon ? icon->position() : DefaultFlightTarget(); }

// Candy lands on the right icon unless that one sits at the right edge.
engine::Vec3 CandyIconPosition(const TopInfoBar& bar) {
  const engine::Vec3 right = IconPosition(bar.Tf_DecorationCurrencyIcon);
  // With a width of 1000, the left icon takes over from x 900. A missing right icon yields x 600
  // from the default point, so it never leads to the left one.
  if (right.x >= 0.9f * static_cast<float>(Screen::width)) return IconPosition(bar.Tf_DecorationCurrencyIconLeft);
  return right;
}

}  // namespace

engine::Vec3 UserCV::RewardEffectTargetPosition(RewardType type) {
  const TopInfoBar* bar = TopInfoBar::Instance();
  // Handled before the bar is looked at, because this target is a fixed point, the default one
  // with both signs reversed, and works without a bar.
  if (type == RT::Currency_PetAction)
    return {-0.6f * static_cast<float>(Screen::width), 0.6f * static_cast<float>(Screen::height), 0};
  if (!bar) return DefaultFlightTarget();
  switch (type) {
    case RT::Currency_Cash: return IconPosition(bar->Tf_CashCurrencyIcon);
    case RT::Currency_Upgrade: return IconPosition(bar->Tf_UpgradeCurrencyIcon);
    case RT::Currency_GamePlay:
    case RT::Buff_InfinityGamePlayCurrency: return IconPosition(bar->Tf_GamePlayCurrencyIcon);
    case RT::StoryCurrency: return IconPosition(bar->Tf_StoryCurrencyIcon);
    case RT::Currency_Decoration: return CandyIconPosition(*bar);
    // Boosters and other rewards without a case here fly to the default point even when the bar
    // exists.
    default: return DefaultFlightTarget();
  }
}

// Differs from the reward version for pet-action energy, which goes to its icon in the bar here
// and to the default point when there is no bar.
engine::Vec3 UserCV::RewardEffectTargetPosition(CurrencyType type) {
  const TopInfoBar* bar = TopInfoBar::Instance();
  if (!bar) return DefaultFlightTarget();
  switch (type) {
    case CurrencyType::Upgrade: return IconPosition(bar->Tf_UpgradeCurrencyIcon);
    case CurrencyType::Cash: return IconPosition(bar->Tf_CashCurrencyIcon);
    case CurrencyType::GamePlay: return IconPosition(bar->Tf_GamePlayCurrencyIcon);
    case CurrencyType::Story: return IconPosition(bar->Tf_StoryCurrencyIcon);
    case CurrencyType::PetAction: return IconPosition(bar->Tf_PetActionCurrencyIcon);
    case CurrencyType::Decoration_Right:
    case CurrencyType::Decoration_Left: return CandyIconPosition(*bar);
    default: return DefaultFlightTarget();
  }
}

int UserCV::CaptureRewardCount() {
  static const int count = BackendManager::GetVariable(ChartVariableType::Reward, "capture", "rewards", 10);
  return count;
}

bool UserCV::IsReceiveValidCaptureReward() { return IsOpenToday("_CaptureReward"); }
// Only stamps the day and grants nothing. The caller pays out the reward itself, after checking
// `IsReceiveValidCaptureReward`.
void UserCV::GetCaptureReward() { StampToday("_CaptureReward"); }

bool UserCV::IsClear_DailyMission(DailyMissionType type, int count) { return count >= GetStandardCountOfDailyMission(type); }

int UserCV::GetStandardCountOfDailyMission(DailyMissionType type) {
  const MissionRow* row = RowOf(kDailyMissions, static_cast<int>(type));
  // An unknown mission has target 0, so `IsClear_DailyMission` accepts a count of 0 for it.
  return row ? row->target : 0;
}

MissionRewardType UserCV::GetDailyMissionReward(DailyMissionType mission) {
  const MissionRow* row = RowOf(kDailyMissions, static_cast<int>(mission));
  if (!row) return {};
  // Once all stages are cleared, the roulette mission pays 10 cash in place of its table reward.
  if (mission == DailyMissionType::PlayRoulette && UserManager::IsAllClearStage()) return {RT::Currency_Cash, 10};
  return row->reward;
}

// Pays at the exact milestones only, the same four as `GetDailyAccumulateValue`. A count of 5
// gives an empty reward, so a caller that jumps past a milestone has to ask for that milestone
// itself.
MissionRewardType UserCV::GetDailyAccumulateReward(int accumulateCount) {
  if (accumulateCount == 4 || accumulateCount == 10 || accumulateCount == 20) return {RT::Currency_Decoration, 50};
  if (accumulateCount == 40) return {RT::Currency_Decoration, 200};
  return {};
}

bool UserCV::IsClear_WeeklyMission(WeeklyMissionType type, int count) { return count >= GetStandardCountOfWeeklyMission(type); }

int UserCV::GetStandardCountOfWeeklyMission(WeeklyMissionType type) {
  const MissionRow* row = RowOf(kWeeklyMissions, static_cast<int>(type));
  return row ? row->target : 0;
}

MissionRewardType UserCV::GetWeeklyMissionReward(WeeklyMissionType mission) {
  const MissionRow* row = RowOf(kWeeklyMissions, static_cast<int>(mission));
  return row ? row->reward : MissionRewardType();
}

MissionRewardType UserCV::GetMissionReward(MissionType type, int index) {
  if (type == MissionType::Weekly) return GetWeeklyMissionReward(static_cast<WeeklyMissionType>(index));
  // A type other than weekly is treated as daily. Going through `GetDailyMissionReward` keeps the
  // roulette replacement, which reading the table directly would lose.
  return GetDailyMissionReward(static_cast<DailyMissionType>(index));
}

MissionQuickStartType UserCV::GetMissionQuickStartType(MissionType type, int index) {
  const MissionRow* row = type == MissionType::Weekly ? RowOf(kWeeklyMissions, index) : RowOf(kDailyMissions, index);
  return row ? row->quickStart : MissionQuickStartType::None;
}

std::string UserCV::GetMissionName(MissionType type, int index) {
  // The index is used as it comes, counted from 0 and without a range check, unlike skin names,
  // which add 1.
  return Localization::Get("UIMission_" + std::string(MissionTypeName(type)) + "_" + std::to_string(index));
}
