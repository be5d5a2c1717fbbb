/*
 * Reads what a stage asks of the player and compares it with the player's tools. A stage is two
 * texts, the level design and the tool part, taken from the server's copy or from a shipped file
 * that joins them with '+'. The tool part is a run of digits, one level per station, and the slot
 * tables say which digit belongs to which station of a chapter. The upgrade checks go through
 * LoadFullData and ReadToolList and compare the resulting levels with the user's records. The
 * remaining methods convert the customer sequence between its compact text, JSON and TycoonData,
 * with ReadEntry deciding what a well-formed compact entry is.
 */
#include "tycoon/TycoonStageDataLoader.h"

#include <cmath>
#include <span>

#include "backend/BackendManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "profile/UserManager.h"
#include "tycoon/SheetScore.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonText.h"

namespace {

using T = TycoonObjectType;
using ToolData = TycoonStageDataLoader::TycoonToolUpgradeData;

// A station and the position of its digit in the tool part, in the order the checks walk them.
struct ToolSlot {
  T type;
  // Index into the digit run. Within a table the positions must cover 0 to size - 1, because
  // readers check only that there are at least as many digits as slots before indexing.
  int position;
};

// Walking order and digit order differ: the screw comes second here but reads digit 2, and the
// nail comes third and reads digit 1. With "321000000" wood is 3, screw 1 and nail 2. Reordering
// rows changes which station a check reports first; changing positions changes the levels read.
constexpr ToolSlot kFixSlots[] = {{T::REPAIR_wood, 0},        {T::REPAIR_screw, 2},       {T::REPAIR_nail, 1},
                                  {T::REPAIR_paint, 3},       {T::REPAIR_rope, 4},        {T::REPAIR_mixer, 5},
                                  {T::REPAIR_woodCreator, 6}, {T::REPAIR_ropeCreator, 7}, {T::REPAIR_basket, 8}};
// The places for bowls read digits 12 and 13 although they are walked between the creators, and
// the oven, walked last, reads digit 11.
constexpr ToolSlot kCookSlots[] = {
    {T::COOK_meat, 0},           {T::COOK_meat_bowl, 1},    {T::COOK_brocolli, 2},
    {T::COOK_potato, 3},         {T::COOK_potato_bowl, 4},  {T::COOK_carrot, 5},
    {T::COOK_water, 6},          {T::COOK_cookie, 7},       {T::COOK_waterCreator, 8},
    {T::COOK_meatCreator, 9},    {T::COOK_meat_bowl_place, 12}, {T::COOK_potatoCreator, 10},
    {T::COOK_potato_bowl_place, 13}, {T::COOK_cookie_place, 14}, {T::COOK_oven, 11}};
constexpr ToolSlot kPlantSlots[] = {
    {T::PLANT_flowerpot, 0},      {T::PLANT_color1, 1},          {T::PLANT_color2, 2},
    {T::PLANT_color3, 3},         {T::PLANT_main_material1, 4},  {T::PLANT_main_material2, 5},
    {T::PLANT_main_material3, 6}, {T::PLANT_sub_material1, 7},   {T::PLANT_sub_material2, 8},
    {T::PLANT_water_aperture, 9}, {T::PLANT_small_plants, 10},   {T::PLANT_small_flowerpot, 11},
    {T::PLANT_water_creator, 12}, {T::PLANT_small_plants_creator, 13}};
constexpr ToolSlot kDessertSlots[] = {
    {T::DESSERT_waffle, 0},        {T::DESSERT_waffle_bowl, 1},        {T::DESSERT_waffledeco, 2},
    {T::DESSERT_pancake, 3},       {T::DESSERT_pancake_bowl, 4},       {T::DESSERT_pancakedeco, 5},
    {T::DESSERT_ICE, 6},           {T::DESSERT_coffee, 7},             {T::DESSERT_ICECreator, 8},
    {T::DESSERT_waffleCreator, 9}, {T::DESSERT_waffle_bowl_place, 12}, {T::DESSERT_pancakeCreator, 10},
    {T::DESSERT_pancake_bowl_place, 13}, {T::DESSERT_coffee_place, 14}, {T::DESSERT_coffeeCreator, 11}};
constexpr ToolSlot kSeafoodSlots[] = {
    {T::SEAFOOD_dish, 0},     {T::SEAFOOD_main1, 1},    {T::SEAFOOD_main2, 2},        {T::SEAFOOD_main3, 3},
    {T::SEAFOOD_garnish1, 4}, {T::SEAFOOD_garnish2, 5}, {T::SEAFOOD_garnish3, 6},     {T::SEAFOOD_sauce1, 7},
    {T::SEAFOOD_sauce2, 8},   {T::SEAFOOD_drink, 9},    {T::SEAFOOD_rice, 10},        {T::SEAFOOD_ricedeco, 11},
    {T::SEAFOOD_drinkCreator, 12}, {T::SEAFOOD_riceCreator, 13}};
constexpr ToolSlot kGardenPartySlots[] = {
    {T::GARDENPARTY_shrimp, 0},         {T::GARDENPARTY_garnish1, 1},      {T::GARDENPARTY_garnish2, 2},
    {T::GARDENPARTY_shrimpCreator, 3},  {T::GARDENPARTY_shrimp_bowl_place, 4}, {T::GARDENPARTY_chickenDish, 5},
    {T::GARDENPARTY_chicken, 6},        {T::GARDENPARTY_chickenCreator, 7}, {T::GARDENPARTY_drink, 8},
    {T::GARDENPARTY_drinkCreator, 9},   {T::GARDENPARTY_cake, 10},         {T::GARDENPARTY_cakeCreator, 11}};

// The spans refer to the constant tables above and stay valid for the whole run. A type without a
// table gives an empty span, which makes the size checks of the callers pass with no stations.
std::span<const ToolSlot> ChapterSlots(TycoonGameType type) {
  switch (type) {
    case TycoonGameType::FixGame: return kFixSlots;
    case TycoonGameType::CookGame: return kCookSlots;
    case TycoonGameType::PlantsGame: return kPlantSlots;
    case TycoonGameType::DessertGame: return kDessertSlots;
    case TycoonGameType::SeafoodGame: return kSeafoodSlots;
    case TycoonGameType::GardenPartyGame: return kGardenPartySlots;
    case TycoonGameType::None: break;
  }
  return {};
}

void Warn(std::string_view fileName, std::string_view what) {
  engine::Log::Warning("TycoonStageDataLoader: " + std::string(fileName) + ": " + std::string(what));
}

// Indices count from 0 and file names from 1: stage 0, sub 0 is "1-1", and stage 11, sub 2 is
// "12-3".
std::string FileName(int stageIndex, int subIndex) {
  return std::to_string(stageIndex + 1) + "-" + std::to_string(subIndex + 1);
}

// The shipped file split at its first '+'; nothing for a missing file (the resource loader names it)
// or a text without '+'.
std::optional<TycoonStageDataLoader::FullData> ReadShipped(std::string_view fileName) {
  const auto text = engine::Resources::LoadText("TextAssets/TycoonGameData/" + std::string(fileName));
  if (!text) return std::nullopt;
  // A view into the loaded text, which has to stay alive until the two parts are copied out at the
  // return.
  const std::string_view body = tycoon_text::StripTextAsset(*text);
  const std::size_t plus = body.find('+');
  if (plus == std::string_view::npos) {
    Warn(fileName, "no '+' between the level design and the tool part");
    return std::nullopt;
  }
  std::string_view tool = body.substr(plus + 1);
  // Text after a second '+' is dropped: "A+B+C" gives "A" and "B". With no second '+', the rest is
  // kept whole.
  tool = tool.substr(0, tool.find('+'));
  return TycoonStageDataLoader::FullData{std::string(body.substr(0, plus)), std::string(tool)};
}

// Copies the fields, so the row does not depend on the text it was split from.
TycoonStageDataLoader::Row SplitRow(std::string_view text) {
  TycoonStageDataLoader::Row row;
  for (std::string_view field : tycoon_text::Split(text, '|')) row.emplace_back(field);
  return row;
}

// One part of a stage: the server's copy when it has one, else the shipped file's part.
std::optional<TycoonStageDataLoader::Row> LoadPart(std::string_view fileName, bool tool) {
  std::string text;
  if (const BackendManager* backend = BackendManager::Instance())
    text = tool ? backend->GetUpgradeInfo(fileName) : backend->GetLevelDesign(fileName);
  // An empty server text means there is no copy, and so does having no backend. Each part falls
  // back separately, so a stage can take its level design from the server and its tool part from
  // the file.
  if (text.empty()) {
    auto shipped = ReadShipped(fileName);
    if (!shipped) return std::nullopt;
    text = std::move((*shipped)[tool ? 1 : 0]);
    if (text.empty()) {
      Warn(fileName, tool ? "empty tool part" : "empty level design");
      return std::nullopt;
    }
  }
  return SplitRow(text);
}

// The chapter and the tool list of a stage's full data; false (logged) when the stage does not name
// a chapter or has fewer digits than its stations.
bool ReadToolList(std::string_view fileName, const TycoonStageDataLoader::FullData& full, TycoonGameType& chapter,
                  std::vector<ToolData>& list) {
  std::array<std::string_view, 3> columns;
  const auto chapterValue =
      tycoon_text::SplitInto(full[0], '|', columns) >= 3 ? tycoon_text::ParseInt(columns[2]) : std::nullopt;
  // Checked before the cast to the enum. A column that is missing or no number ends here as well.
  if (!chapterValue || *chapterValue < 0 || *chapterValue > 5) {
    Warn(fileName, "column 2 names no chapter");
    return false;
  }
  chapter = static_cast<TycoonGameType>(*chapterValue);
  // Only the tool part's first column holds digits; without a '|' the whole text is taken.
  const std::string_view digits = std::string_view(full[1]).substr(0, full[1].find('|'));
  const auto slots = ChapterSlots(chapter);
  // Has to come before the indexing below. Surplus digits are accepted and ignored.
  if (digits.size() < slots.size()) {
    Warn(fileName, "the tool part has " + std::to_string(digits.size()) + " digits for " +
                       std::to_string(slots.size()) + " stations");
    return false;
  }
  // A damaged part would otherwise ask for level 'x' - '0' of a station.
  for (const ToolSlot& slot : slots) {
    const char digit = digits[static_cast<std::size_t>(slot.position)];
    if (digit < '0' || digit > '9') {
      Warn(fileName, "the tool part's place " + std::to_string(slot.position) + " holds no digit");
      return false;
    }
  }
  // Cleared only once the digits have passed, so a failed call leaves the caller's list as it was.
  // The chapter may already have been written by then.
  list.clear();
  for (const ToolSlot& slot : slots)
    list.push_back({slot.type, digits[static_cast<std::size_t>(slot.position)] - '0'});
  return true;
}

// A compact entry split into its kind and its fields; nothing when it does not read.
struct EntryParts {
  // The views point into the entry that was read, so this must not outlive that text.
  bool customer = false;
  std::string_view kind;
  std::array<std::string_view, 5> fields;  // a customer's five, or a pause's length in fields[0]
};

bool EmptyOrNumber(std::string_view text) { return text.empty() || tycoon_text::ParseInt(text).has_value(); }

// Two forms are read. "0~5___30_0" is a customer with the fields "5", "", "", "30" and "0"; "1~10"
// is a pause with "10" in the first field. Customer fields may be empty, but the length of a pause
// may not.
std::optional<EntryParts> ReadEntry(std::string_view entry) {
  const std::size_t tilde = entry.find('~');
  if (tilde == std::string_view::npos) return std::nullopt;
  EntryParts parts;
  parts.kind = entry.substr(0, tilde);
  const std::string_view rest = entry.substr(tilde + 1);
  // The kind is a number wherever it is read ("00" is a customer too), so read it as one here.
  const auto kind = tycoon_text::ParseInt(parts.kind);
  // A kind that is no number compares unequal to 0 here and is turned away by the check after this
  // branch.
  if (kind == 0) {
    parts.customer = true;
    if (tycoon_text::SplitInto(rest, '_', parts.fields) != 5) return std::nullopt;
    for (std::string_view field : parts.fields)
      if (!EmptyOrNumber(field)) return std::nullopt;
    return parts;
  }
  // A number other than 0 is taken as a pause, whatever its value.
  if (!kind || !tycoon_text::ParseInt(rest)) return std::nullopt;
  parts.fields[0] = rest;
  return parts;
}

void WarnEntry(std::string_view entry) {
  engine::Log::Warning("TycoonStageDataLoader: the sequence entry \"" + std::string(entry) +
                       "\" does not read; it counts as a 0 s pause");
}

// A JSON value as the compact form writes it: texts as they are, whole numbers without a fraction.
std::string ValueText(const engine::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
  if (value.is_number_float()) {
    // Only a whole number a long long holds is written without its fraction (1e300 is no integer).
    const double number = value.get<double>();
    // The limit keeps the cast below within the range of a long long. So 3.0 becomes "3", while
    // 2.5 and 1e300 are written as JSON writes them.
    if (!(std::fabs(number) < 9.2e18) || std::trunc(number) != number) return value.dump();
    return std::to_string(static_cast<long long>(number));
  }
  // Null, booleans, arrays and objects become empty text, which leaves an empty field in the
  // compact entry.
  return std::string();
}

}  // namespace

std::optional<TycoonStageDataLoader::Row> TycoonStageDataLoader::LoadData(int stageIndex, int subIndex) {
  return LoadData(FileName(stageIndex, subIndex));
}

std::optional<TycoonStageDataLoader::Row> TycoonStageDataLoader::LoadData(std::string_view fileName) {
  return LoadPart(fileName, false);
}

std::optional<TycoonStageDataLoader::Row> TycoonStageDataLoader::LoadToolData(int stageIndex, int subIndex) {
  return LoadToolData(FileName(stageIndex, subIndex));
}

std::optional<TycoonStageDataLoader::Row> TycoonStageDataLoader::LoadToolData(std::string_view fileName) {
  return LoadPart(fileName, true);
}

// Unlike LoadData and LoadToolData, this takes both parts from one source: the server's row or the
// shipped file, without mixing them.
std::optional<TycoonStageDataLoader::FullData> TycoonStageDataLoader::LoadFullData(int stageIndex, int subIndex) {
  return LoadFullData(FileName(stageIndex, subIndex));
}

std::optional<TycoonStageDataLoader::FullData> TycoonStageDataLoader::LoadFullData(std::string_view fileName) {
  // A server row with an empty level design is no copy, as for LoadData.
  if (const BackendManager* backend = BackendManager::Instance())
    if (auto server = backend->GetFullSheetInfo(fileName); server && !(*server)[0].empty()) return server;
  return ReadShipped(fileName);
}

// Appends to the list without clearing it, and does not check the entries; ConvertToTycoonData
// does that.
void TycoonStageDataLoader::LoadTycoonData(std::string_view sequence, std::vector<std::string>& list) {
  for (std::string_view entry : tycoon_text::Split(sequence, '-')) list.emplace_back(entry);
}

TycoonData TycoonStageDataLoader::ConvertToTycoonData(std::string_view entry) {
  const auto parts = ReadEntry(entry);
  if (!parts) {
    WarnEntry(entry);
    // An unreadable entry still yields a value, a pause of length 0, so the entries after it keep
    // their place.
    return TycoonData("1", {}, {}, {}, "0");
  }
  const auto& f = parts->fields;
  if (parts->customer) return TycoonData(parts->kind, f[0], f[1], f[2], f[3], f[4]);
  // The length of a pause goes in the argument that holds the wait time of a customer.
  return TycoonData(parts->kind, {}, {}, {}, f[0]);
}

// Each element carries its data as JSON text inside the JSON, next to its position "i". "1~10" as
// the second entry becomes i = 1 with the data text {"type":1,"wait":"10"}: the type is a number,
// the other values stay text. ConvertToSimpleData parses that inner text again.
std::string TycoonStageDataLoader::ConvertToJsonData(std::string_view simpleData) {
  engine::Json list = engine::Json::array();
  int position = 0;
  for (std::string_view entry : tycoon_text::Split(simpleData, '-')) {
    engine::Json data;
    if (const auto parts = ReadEntry(entry)) {
      const auto& f = parts->fields;
      // The dereference relies on ReadEntry having accepted the kind as a number; "00" is written
      // as 0.
      data["type"] = *tycoon_text::ParseInt(parts->kind);
      if (parts->customer) {
        data["item0"] = f[0];
        data["item1"] = f[1];
        data["item2"] = f[2];
        data["waitTime"] = f[3];
        data["IsInfinityWait"] = f[4];
      } else {
        data["wait"] = f[0];
      }
    } else {
      WarnEntry(entry);
      data = {{"type", 1}, {"wait", "0"}};
    }
    list.push_back({{"data", data.dump()}, {"i", position++}});
  }
  return engine::Json{{"data_list", std::move(list)}}.dump();
}

// Puts the entries in the order of their "i", not of the array, by searching the list once per
// position. Input that does not parse or has no entries gives an empty text.
std::string TycoonStageDataLoader::ConvertToSimpleData(std::string_view json) {
  const auto root = engine::json::Parse(json, "game sequence");
  if (!root || !root->is_object()) return std::string();
  const engine::Json& list = engine::json::Get(*root, "data_list");
  if (!list.is_array() || list.empty()) return std::string();

  std::string simple;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::Json* element = nullptr;
    for (std::size_t at = 0; at < list.size() && !element; ++at) {
      const engine::Json& candidate = list[at];
      // One branch is a temporary, so the conditional makes a copy, and the reference keeps that
      // copy alive.
      const engine::Json& index = candidate.is_object() ? engine::json::Get(candidate, "i") : engine::Json();
      // An element without a numeric "i" counts at its place in the array. If two elements claim
      // one position, the earlier one is used.
      const double position = index.is_number() ? index.get<double>() : static_cast<double>(at);
      if (position == static_cast<double>(i)) element = &candidate;
    }
    if (!element) {
      engine::Log::Warning("TycoonStageDataLoader: the game sequence has no entry " + std::to_string(i) +
                           "; it ends there");
      // A gap ends the result and keeps what was converted before it: with positions 0 and 2, only
      // entry 0 is written.
      break;
    }
    const engine::Json& text = engine::json::Get(*element, "data");
    const auto data = text.is_string() ? engine::json::Parse(text.get<std::string>(), "game sequence entry")
                                       : std::nullopt;
    if (!data || !data->is_object()) {
      engine::Log::Warning("TycoonStageDataLoader: the game sequence entry " + std::to_string(i) +
                           " has no data; it ends there");
      break;
    }
    // Added only after the entry has proved readable, so stopping early leaves no trailing '-'.
    if (i > 0) simple += '-';
    const std::string type = ValueText(engine::json::Get(*data, "type"));
    simple += type;
    simple += '~';
    // The four fields before the last are each followed by '_', which gives the five fields
    // ReadEntry expects, empty ones included.
    if (type == "0") {
      for (const char* key : {"item0", "item1", "item2", "waitTime"}) {
        simple += ValueText(engine::json::Get(*data, key));
        simple += '_';
      }
      simple += ValueText(engine::json::Get(*data, "IsInfinityWait"));
    } else {
      simple += ValueText(engine::json::Get(*data, "wait"));
    }
  }
  return simple;
}

// Takes digits that are already numbers, indexed by position, and returns them in walking order.
// Too few digits give an empty list, without a log line.
std::vector<TycoonStageDataLoader::TycoonToolUpgradeData> TycoonStageDataLoader::GetSheetInfoForUpgrade(
    TycoonGameType type, const std::vector<int>& digits) {
  std::vector<TycoonToolUpgradeData> list;
  const auto slots = ChapterSlots(type);
  if (digits.size() < slots.size()) return list;
  for (const ToolSlot& slot : slots) list.push_back({slot.type, digits[static_cast<std::size_t>(slot.position)]});
  return list;
}

// A result of 0 has several meanings: level 0, a station the stage's chapter does not have, or
// stage data that could not be read.
int TycoonStageDataLoader::GetToolUpgradeLevel(TycoonObjectType type, int stageIndex, int subIndex) {
  const std::string name = FileName(stageIndex, subIndex);
  const auto full = LoadFullData(name);
  TycoonGameType chapter = TycoonGameType::None;
  std::vector<TycoonToolUpgradeData> list;
  if (!full || !ReadToolList(name, *full, chapter, list)) return 0;
  for (const TycoonToolUpgradeData& entry : list)
    if (entry.type == type) return entry.level;
  return 0;
}

// Looks from this stage onward and stops at the first tool below the asked level. A record at 1
// where the stage asks 2 gives Warning for this stage itself and Recommand for a later one.
// Stations without a record are passed over.
UpgradeRecommandMode TycoonStageDataLoader::CheckUpgradeAlertType(int stageIndex) {
  if (!UserManager::user) return UpgradeRecommandMode::None;
  const auto& records = UserManager::user->TycoonUpgradeInfo;
  // Taken once for the starting stage and reused for the later ones, whereas
  // CheckUpgradeObjectType looks it up for each stage.
  const int subIndex = UserManager::GetStageSubIndex(stageIndex);
  TycoonGameType previousChapter = TycoonGameType::None;
  std::vector<TycoonToolUpgradeData> list;
  for (int k = 0; k < TycoonCV::RecommandedUpgradeCheckSheetRange && stageIndex + k < TycoonCV::GetStageFullCount();
       ++k) {
    const std::string name = FileName(stageIndex + k, subIndex);
    const auto full = LoadFullData(name);
    TycoonGameType chapter = TycoonGameType::None;
    if (!full || !ReadToolList(name, *full, chapter, list)) return UpgradeRecommandMode::None;
    // A change of chapter ends the look ahead, since the stations compared so far belong to the
    // previous one.
    if (k > 0 && chapter != previousChapter) return UpgradeRecommandMode::None;
    previousChapter = chapter;
    for (const TycoonToolUpgradeData& entry : list)
      for (const TycoonUpgradeInformation& record : records)
        if (record.type == entry.type && record.level < entry.level)
          return k == 0 ? UpgradeRecommandMode::Warning : UpgradeRecommandMode::Recommand;
  }
  return UpgradeRecommandMode::None;
}

// A callback that is set is called exactly once: with the first tool that falls short, or with
// None when there is no user, no shortfall or a stage that cannot be read.
void TycoonStageDataLoader::CheckUpgradeObjectType(
    int stageIndex, const std::function<void(TycoonObjectType, UpgradeRecommandMode)>& callback) {
  if (!callback) return;
  if (UserManager::user) {
    const auto& records = UserManager::user->TycoonUpgradeInfo;
    const int section = TycoonCV::GetTargetSectionLevel(stageIndex);
    const int first = TycoonCV::GetMySectionOfFirstLevelIndex(section);
    // The last stage is computed from the first one, and the loop includes it.
    const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, section);
    std::vector<TycoonToolUpgradeData> list;
    for (int stage = first; stage <= last; ++stage) {
      const std::string name = FileName(stage, UserManager::GetStageSubIndex(stage));
      const auto full = LoadFullData(name);
      TycoonGameType chapter = TycoonGameType::None;
      if (!full || !ReadToolList(name, *full, chapter, list)) break;
      // The records form the outer loop, so when several tools fall short in one stage, the order
      // of the user's records decides which is reported.
      for (const TycoonUpgradeInformation& record : records)
        for (const TycoonToolUpgradeData& entry : list)
          if (entry.type == record.type && record.level < entry.level) {
            // The section can begin before the given stage; a shortfall there is a Warning, like
            // one in the stage itself.
            callback(record.type, stage > stageIndex ? UpgradeRecommandMode::Recommand : UpgradeRecommandMode::Warning);
            return;
          }
    }
  }
  callback(TycoonObjectType::None, UpgradeRecommandMode::None);
}

// Adds up the scores of the three items of each customer and tests whether the sum reaches
// sheetScore; pauses add nothing. The sequence is cut in place, without a list of copies.
bool TycoonStageDataLoader::IsValidClearScore(TycoonGameType type, std::string_view sequence, int sheetScore) {
  int sum = 0;
  std::size_t start = 0;
  // Equality is allowed so that an empty sequence, or the empty text after a trailing '-', still
  // runs once as an entry. It is logged as unreadable and counts as a pause.
  while (start <= sequence.size()) {
    const std::size_t dash = sequence.find('-', start);
    const std::string_view entry = sequence.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    const TycoonData data = ConvertToTycoonData(entry);
    if (data.type == 0)
      sum += SheetScore::Get(type, data.item0) + SheetScore::Get(type, data.item1) + SheetScore::Get(type, data.item2);
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  return sum >= sheetScore;
}
