/*
 * Checks the tycoon stage content through the game's own loaders and value functions, and can also
 * print one stage as readable text. Run checks the station tables first, then enters each of the
 * 240 by 3 stages through a harness component and fills one Stage record for it, and last compares
 * the finished records with each other. The records carry the results forward: customers, gold,
 * difficulty figure and least pay are worked out once per stage and read again by the cross-stage
 * rules. Levels, bonus mode and the loaded tables are process-wide state, so a stage has to be
 * entered before its gold or station times are asked for. Broken rules are collected as findings,
 * and a stage that fails a basic format rule is left out of the later comparisons.
 */
#include "tools/tycoon/TycoonContentCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

#include "tools/ToolLogLines.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "profile/User.h"
#include "shell/StaticSetting.h"
#include "tycoon/SheetScore.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonTest.h"
#include "tycoon/TycoonText.h"

namespace {

using Type = TycoonObjectType;
using Chapter = TycoonGameType;
using DataType = TycoonCVDataLoader::DataType;

// Stage indexes run from 0 to 239 in the code, while file names, table values and messages count
// from 1. With three sub-stages each, the records fill one vector of 720.
constexpr int kStages = 240;
constexpr int kSubs = 3;
constexpr int kStagesPerSection = 20;
constexpr double kTouchSeconds = 1;  // handling one station or the serve, on top of a station's own time
// CheckTables walks this list twice, once for the text of each table and once for values above a
// station's top level, so a table added here falls under both rules.
constexpr std::array<DataType, 5> kTables = {DataType::OpenLevel, DataType::Score, DataType::Time, DataType::Amount,
                                             DataType::Price};

// Turns zero-based numbers into the file's name: index 11 and sub 2 give "12-3". Describe does the
// reverse.
std::string FileName(int index, int sub) { return std::to_string(index + 1) + "-" + std::to_string(sub + 1); }

// Describe passes a chapter cast straight from the file's column, so a number that names no
// chapter has to end in the default.
std::string_view ChapterName(Chapter chapter) {
  switch (chapter) {
    case Chapter::FixGame: return "FixGame";
    case Chapter::CookGame: return "CookGame";
    case Chapter::PlantsGame: return "PlantsGame";
    case Chapter::DessertGame: return "DessertGame";
    case Chapter::SeafoodGame: return "SeafoodGame";
    case Chapter::GardenPartyGame: return "GardenPartyGame";
    default: return "None";
  }
}

// The first station of each chapter's block of the enumeration, as TycoonCV assigns the chapters.
int ChapterBase(Chapter chapter) {
  // Worked out once, on first use. The walk goes from the last station down, so the lowest station
  // number of a chapter is written last and stays. Station bits and the difficulty rule count from
  // this base, which relies on a chapter's stations standing next to each other in the
  // enumeration.
  static const std::array<int, 6> bases = [] {
    std::array<int, 6> firsts{};
    for (int t = TycoonCV::TycoonObjectTypeCount - 1; t >= 0; --t) {
      const int c = static_cast<int>(TycoonCV::GetGameType(static_cast<Type>(t)));
      if (c >= 0 && c < 6) firsts[c] = t;
    }
    return firsts;
  }();
  const int i = static_cast<int>(chapter);
  return i >= 0 && i < 6 ? bases[i] : 0;
}

// Order numbers (1-based) each chapter knows.
int OrderCount(Chapter chapter) {
  // This is the upper bound for an order number and also sizes the station sets. A count of 0
  // makes every order of an unknown chapter invalid.
  switch (chapter) {
    case Chapter::FixGame: return 10;
    case Chapter::PlantsGame:
    case Chapter::SeafoodGame: return 75;
    case Chapter::CookGame:
    case Chapter::DessertGame:
    case Chapter::GardenPartyGame: return 6;
    default: return 0;
  }
}

// The stations a session opens or hides by their opening stage, per chapter.
const std::vector<Type>& OptionalStations(Chapter chapter) {
  // Only the stations listed here are tested by the order.open rule, so a station added to a
  // chapter with an opening stage of its own must be added here too. The list is static, which
  // keeps the returned reference valid.
  static const std::map<Chapter, std::vector<Type>> table = {
      {Chapter::FixGame, {Type::REPAIR_paint, Type::REPAIR_nail, Type::REPAIR_screw, Type::REPAIR_rope}},
      {Chapter::CookGame,
       {Type::COOK_meat, Type::COOK_brocolli, Type::COOK_potato, Type::COOK_carrot, Type::COOK_water, Type::COOK_cookie}},
      {Chapter::PlantsGame,
       {Type::PLANT_color1, Type::PLANT_color2, Type::PLANT_color3, Type::PLANT_main_material1,
        Type::PLANT_main_material2, Type::PLANT_main_material3, Type::PLANT_sub_material1, Type::PLANT_sub_material2,
        Type::PLANT_water_aperture, Type::PLANT_small_plants, Type::PLANT_small_flowerpot}},
      {Chapter::DessertGame,
       {Type::DESSERT_waffle, Type::DESSERT_waffledeco, Type::DESSERT_pancake, Type::DESSERT_pancakedeco,
        Type::DESSERT_ICE, Type::DESSERT_coffee}},
      {Chapter::SeafoodGame,
       {Type::SEAFOOD_main1, Type::SEAFOOD_main2, Type::SEAFOOD_main3, Type::SEAFOOD_garnish1, Type::SEAFOOD_garnish2,
        Type::SEAFOOD_garnish3, Type::SEAFOOD_sauce1, Type::SEAFOOD_sauce2, Type::SEAFOOD_drink, Type::SEAFOOD_rice,
        Type::SEAFOOD_ricedeco}},
      {Chapter::GardenPartyGame,
       {Type::GARDENPARTY_cake, Type::GARDENPARTY_drink, Type::GARDENPARTY_shrimp, Type::GARDENPARTY_garnish1,
        Type::GARDENPARTY_garnish2, Type::GARDENPARTY_chicken}},
  };
  static const std::vector<Type> none;
  const auto it = table.find(chapter);
  return it == table.end() ? none : it->second;
}

// The one timed station that makes an order's item (a creator, the paint mixer, the oven, the coffee
// machine); None for flower pots and seafood plates, which are only assembled.
Type MakingStation(Chapter chapter, int order) {
  // The fix game's orders 1 to 6 come from the mixer, 7 to 9 from the wood creator and 10 from the
  // rope creator. That branch and the garden party's do not test their bounds, so the caller must
  // pass an order that is already known to be valid.
  switch (chapter) {
    case Chapter::FixGame:
      return order <= 6 ? Type::REPAIR_mixer : order <= 9 ? Type::REPAIR_woodCreator : Type::REPAIR_ropeCreator;
    case Chapter::CookGame: {
      // Indexed by order - 1, so orders 1 and 2 share one creator, 3 and 4 the next, and 5 and 6
      // have one each.
      static constexpr std::array<Type, 6> makers = {Type::COOK_meatCreator,   Type::COOK_meatCreator,
                                                     Type::COOK_potatoCreator, Type::COOK_potatoCreator,
                                                     Type::COOK_waterCreator,  Type::COOK_oven};
      return order >= 1 && order <= 6 ? makers[order - 1] : Type::None;
    }
    case Chapter::DessertGame: {
      static constexpr std::array<Type, 6> makers = {Type::DESSERT_waffleCreator,  Type::DESSERT_waffleCreator,
                                                     Type::DESSERT_pancakeCreator, Type::DESSERT_pancakeCreator,
                                                     Type::DESSERT_ICECreator,     Type::DESSERT_coffeeCreator};
      return order >= 1 && order <= 6 ? makers[order - 1] : Type::None;
    }
    case Chapter::PlantsGame:
      // Orders 1 to 72 are the assembled ones and give None, which StationWork counts as no
      // station time. Only 73, 74 and 75 have a maker.
      return order == 73 ? Type::PLANT_water_creator : order > 73 ? Type::PLANT_small_plants_creator : Type::None;
    case Chapter::SeafoodGame:
      return order == 73 ? Type::SEAFOOD_drinkCreator : order > 73 ? Type::SEAFOOD_riceCreator : Type::None;
    case Chapter::GardenPartyGame:
      return order == 1   ? Type::GARDENPARTY_chickenCreator
             : order <= 4 ? Type::GARDENPARTY_shrimpCreator
             : order == 5 ? Type::GARDENPARTY_drinkCreator
                          : Type::GARDENPARTY_cakeCreator;
    default: return Type::None;
  }
}

// The first-play tutorial a sub-stage A plays, by stage index; -1 for none.
int TutorialOfStage(int index) {
  // Keys are zero-based stage indexes, so key 20 is stage 21-1. The caller asks only for sub-stage
  // A.
  static const std::map<int, int> table = {
      {0, 1},    {1, 2},    {2, 25},   {3, 8},    {4, 4},    {5, 5},    {6, 9},    {7, 10},   {8, 6},
      {10, 26},  {11, 27},  {13, 40},  {15, 28},  {18, 30},  {20, 20},  {21, 21},  {22, 22},  {24, 23},
      {26, 24},  {30, 44},  {31, 42},  {32, 43},  {34, 41},  {36, 53},  {37, 54},  {40, 32},  {41, 33},
      {43, 34},  {46, 36},  {50, 35},  {53, 52},  {60, 51},  {120, 55}, {121, 56}, {122, 57}, {123, 58},
      {124, 59}, {140, 61}, {141, 62}, {142, 63}, {143, 64}, {144, 65}, {145, 66}, {146, 67}, {160, 68},
      {163, 69}, {164, 71}, {165, 70}, {171, 72}, {178, 73}, {180, 60}, {224, 74}};
  const auto it = table.find(index);
  return it == table.end() ? -1 : it->second;
}

// The chapter whose scripts show a tutorial; None for the ones every chapter shares (goals, fail
// conditions, boosters).
Chapter TutorialChapter(int tutorial) {
  // Tutorials that TutorialOfStage names but this table lacks, such as 9, 25 and 26, come back as
  // None and may be shown in any chapter. A new tutorial tied to one chapter has to be entered in
  // both tables.
  static const std::map<int, Chapter> table = [] {
    std::map<int, Chapter> chapters;
    for (int t : {1, 2, 4, 5, 6, 8, 10, 40, 51}) chapters[t] = Chapter::CookGame;
    for (int t : {20, 21, 22, 23, 24, 41, 42, 43, 44, 53, 54}) chapters[t] = Chapter::PlantsGame;
    for (int t : {32, 33, 34, 35, 36, 52}) chapters[t] = Chapter::FixGame;
    for (int t = 55; t <= 60; ++t) chapters[t] = Chapter::DessertGame;
    for (int t = 61; t <= 67; ++t) chapters[t] = Chapter::SeafoodGame;
    for (int t = 68; t <= 74; ++t) chapters[t] = Chapter::GardenPartyGame;
    return chapters;
  }();
  const auto it = table.find(tutorial);
  return it == table.end() ? Chapter::None : it->second;
}

// Stages that teach a goal kind or a fail condition: no stage uses it before.
constexpr int kRelayTaught = 2;
// Like the values beside it, a zero-based index: 6 means that stage 7 is the first that may ask
// for happy customers.
constexpr int kLikeTaught = 6;
// Indexed directly with Stage::fail. That holds because a stage is compared only once it is read,
// and CheckStage has by then limited the value to 0 to 3.
constexpr std::array<int, 4> kFailTaught = {0, 10, 11, 15};  // by stored value: none, Leave, Drop, Broken

// The first customer's orders a tutorial stage must bring.
const std::map<int, std::vector<int>>& FirstOrders() {
  // Keys are zero-based stage indexes and values are 1-based order numbers. A repeated number
  // counts: stage 4 must bring order 1 twice and order 5 once, in whatever sequence.
  static const std::map<int, std::vector<int>> table = {{1, {2}},   {3, {1, 1, 5}}, {7, {4}},  {20, {1}},
                                                        {121, {2}}, {123, {4}},     {163, {4}}};
  return table;
}

// The harness as the session's station levels: each stage's tool digits.
class HarnessLevels {
 public:
  // Both callers construct the Engine before this object. The two pointers are only kept for use;
  // nothing here deletes them.
  HarnessLevels() {
    object_ = engine::GameObject::Create("TycoonTest");
    test_ = object_->AddComponent<TycoonTest>();
  }
  // Levels, bonus mode and the entered stage as a session of that stage sees them.
  void Enter(int index, int sub, Chapter chapter, bool bonus) {
    // The harness takes 1-based stage numbers while the settings below take zero-based ones. The
    // settings are static and stay as they are until the next Enter, so values asked for in
    // between belong to this stage.
    test_->editor.CheckValue(index + 1, sub + 1);
    StaticSetting::EnteredStageIndex = index;
    StaticSetting::EnteredStageSubIndex = sub;
    StaticSetting::EnteredGameType = chapter;
    StaticSetting::IsEnterBonusMode = bonus;
  }

 private:
  engine::GameObject* object_ = nullptr;
  TycoonTest* test_ = nullptr;
};

// Which stations each order's design-sheet value sums, found through the game's own sheet: a probe
// table gives station i of the chapter the score 2^i at every level, so the sheet value is the set.
std::array<std::vector<unsigned>, 6> OrderStationSets() {
  // If an order sums stations 0, 2 and 3 of its chapter, the probe scores 1, 4 and 8 add up to 13,
  // binary 1101, and the set can be read back bit by bit. This depends on the sheet adding each
  // station at most once and on a chapter having few enough stations for the bits of an int.
  auto& lists = TycoonCVDataLoader::TycoonObjectDataList;
  // The result is not used; the call is made so that the real score table is loaded before it is
  // copied. Otherwise the copy could be an empty list, and putting it back would lose the scores.
  TycoonCVDataLoader::GetTycoonObjectList(DataType::Score);
  const auto saved = lists[DataType::Score];
  std::map<Type, TycoonObjectData> probe;
  for (int t = 0; t < TycoonCV::TycoonObjectTypeCount; ++t) {
    // The bit is counted from the chapter's own first station, so different chapters reuse the
    // same bits. A set therefore means something only together with its chapter.
    const int bit = 1 << (t - ChapterBase(TycoonCV::GetGameType(static_cast<Type>(t))));
    TycoonObjectData row;
    // All five levels get the same score, so the station levels in force at the time cannot change
    // the sum.
    row.value1 = row.value2 = row.value3 = row.value4 = row.value5 = bit;
    probe[static_cast<Type>(t)] = row;
  }
  lists[DataType::Score] = probe;
  std::array<std::vector<unsigned>, 6> sets;
  for (int c = 0; c < 6; ++c) {
    const Chapter chapter = static_cast<Chapter>(c);
    // One slot more than there are orders, because orders count from 1. Slot 0 stays 0 and is not
    // asked for.
    sets[c].assign(OrderCount(chapter) + 1, 0u);
    for (int order = 1; order <= OrderCount(chapter); ++order)
      sets[c][order] = static_cast<unsigned>(SheetScore::Get(chapter, order));
  }
  // The probe sits in the table the whole game code reads, so the real scores must be back before
  // anything else asks for a score or a gold value.
  lists[DataType::Score] = saved;
  return sets;
}

// The order is 1-based here and the game's functions take it zero-based, hence order - 1 in both
// calls. The gold is what the item pays at the currently entered stage, so HarnessLevels::Enter
// has to come first.
int ItemGold(Chapter chapter, int index, int sub, int order) {
  const TycoonGameQuestionData question = TycoonCV::GetQuestionData(chapter, index, sub, order - 1);
  return TycoonCV::GetObjectGoldValue(TycoonCV::GetCompleteItemType(chapter, order - 1), question.data);
}

double StationWork(Chapter chapter, int order) {
  const Type maker = MakingStation(chapter, order);
  if (maker == Type::None) return 0;
  // Station time for one item: a creator that takes 6 seconds and yields 3 items costs 2 seconds
  // each. The lower bound of 1 prevents a division by zero for a station that reports no amount.
  return TycoonCV::ObjectCreateTime(maker, -1) / std::max(1, TycoonCV::ObjectCreateAmount(maker, -1));
}

std::string Fixed(double value, int digits = 3) {
  char text[32];
  // snprintf cuts the text at the buffer's size and still ends it with a null, so a very large
  // number is shortened instead of running over.
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

}  // namespace

// Run sets index, sub and name, and CheckStage fills in the rest. When CheckStage returns early
// the remaining fields keep their defaults or are only partly filled, which is why readers test
// the read flag first.
struct TycoonContentCheck::Stage {
  struct Customer {
    std::vector<int> orders;  // 1-based order numbers
    int patience = 0;
    bool infinite = false;
    int gold = 0;
    // Machine time alone, which the patience rule compares with the customer's waiting time. The
    // work field adds the handling of each station and the serve, and goes into the difficulty
    // figure.
    double stationWork = 0;
    double work = 0;
  };

  int index = 0;
  int sub = 0;
  std::string name;
  bool read = false;  // every column read; the rules below need it
  Chapter chapter = Chapter::None;
  // Column values as stored. endType 1 limits the customers and 0 the seconds; mode 0 asks for a
  // score, 1 for happy customers and 2 for deliveries; fail 0 to 3 is none, Leave, Drop, Broken;
  // reward 1 is a key and 2 a star.
  int endType = 0, limit = 0, mode = 0, goal = 0, fail = 0, hard = 0, bonus = 0, reward = 0;
  std::string sequence;
  std::vector<TycoonData> entries;
  std::vector<int> digits;
  std::vector<Customer> comers;  // the customers that come: the limit's first N, or one pass
  double figure = 0;             // work asked per second of patience
  double share = 0;              // the goal's share of what the comers give
  int pay = 0;                   // the least gold a player who clears it earns
};

void TycoonContentCheck::Report(std::string file, std::string rule, std::string detail) {
  findings_.push_back({std::move(file), std::move(rule), std::move(detail)});
}

// The counts cover what could be read: a stage file counts once its full data loads, even if its
// columns are then rejected, and a missing table is not counted.
std::string TycoonContentCheck::Summary() const {
  return std::to_string(stageFiles_) + " stage files, " + std::to_string(tables_) + " tables, " +
         std::to_string(findings_.size()) + " findings";
}

// Works in two passes. The first compares the text with the station enumeration line by line,
// since line i has to belong to station i. The second takes the values through the loader and
// checks each station's levels against each other.
void TycoonContentCheck::CheckTables() {
  for (const DataType table : kTables) {
    const std::string name(TycoonCVDataLoader::DataTypeName(table));
    const auto text = engine::Resources::LoadText("TextAssets/TycoonCVData/" + name);
    if (!text) {
      Report(name, "table.rows", "the table is missing");
      continue;
    }
    ++tables_;
    const auto lines = tycoon_text::Split(tycoon_text::StripTextAsset(*text), '\n');
    if (lines.size() != static_cast<std::size_t>(TycoonCV::TycoonObjectTypeCount))
      Report(name, "table.rows", std::to_string(lines.size()) + " lines, not one per station");
    // Bounded by both sizes, so a table that is too short or too long gets the line-count finding
    // and its existing lines are still compared.
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(TycoonCV::TycoonObjectTypeCount); ++i) {
      const std::string_view expected = TycoonObjectTypeName(static_cast<Type>(i));
      const std::string_view named = lines[i].substr(0, lines[i].find(','));
      if (named != expected)
        Report(name, "table.rows", "line " + std::to_string(i + 1) + " names '" + std::string(named) + "', not " +
                                       std::string(expected));
      // Six fields are the station's name and one value for each of the five levels.
      if (tycoon_text::Split(lines[i], ',').size() != 6)
        Report(name, "table.rows", "line " + std::to_string(i + 1) + " has not six fields");
    }
    // The loaded list is keyed by station, so two lines with the same name leave it one short even
    // when the number of lines is right.
    if (TycoonCVDataLoader::GetTycoonObjectList(table).size() != static_cast<std::size_t>(TycoonCV::TycoonObjectTypeCount))
      Report(name, "table.rows", "the table does not read one row per station");
  }

  auto value = [](DataType table, Type type, int level) {
    const auto& list = TycoonCVDataLoader::GetTycoonObjectList(table);
    const auto it = list.find(type);
    // A station without a row reads as 0. For a level the station has, that then fails the
    // opening-stage and amount rules below instead of passing unnoticed.
    return it == list.end() ? 0 : it->second.GetValue(level);
  };
  for (int t = 0; t < TycoonCV::TycoonObjectTypeCount; ++t) {
    const Type type = static_cast<Type>(t);
    const std::string station(TycoonObjectTypeName(type));
    const int levels = TycoonCV::UpgradeMaxLevel(type);
    auto bad = [&](const std::string& detail) { Report(station, "table.levels", detail); };
    // Levels count from 0, so a station with two levels must hold 0 at levels 2, 3 and 4 in all
    // five tables.
    for (int level = levels; level < 5; ++level)
      for (const DataType table : kTables)
        if (value(table, type, level) != 0)
          bad(std::string(TycoonCVDataLoader::DataTypeName(table)) + " has a value at level " + std::to_string(level) +
              ", which the station does not have");
    for (int level = 0; level < levels; ++level) {
      const int open = value(DataType::OpenLevel, type, level);
      // The table stores the opening stage counted from 1. GetTycoonObjectOpenStage, used by the
      // later rules, is compared with zero-based indexes.
      if (open < 1 || open > kStages) bad("level " + std::to_string(level) + " opens at stage " + std::to_string(open));
      if (value(DataType::Amount, type, level) < 1) bad("level " + std::to_string(level) + " holds no item");
      const int price = value(DataType::Price, type, level);
      // The price stored at a level buys the next one. With three levels, levels 0 and 1 need a
      // price and level 2 must not have one.
      if ((level + 1 < levels) != (price > 0))
        bad("level " + std::to_string(level) + (price > 0 ? " has a price but no next level" : " has no price"));
      if (level == 0) continue;
      if (open < value(DataType::OpenLevel, type, level - 1))
        bad("level " + std::to_string(level) + " opens before the level below it");
      // Equal values pass, so an upgrade may improve just one of the three. The time comparison
      // runs the other way because a shorter time is the better one.
      if (value(DataType::Score, type, level) < value(DataType::Score, type, level - 1) ||
          value(DataType::Amount, type, level) < value(DataType::Amount, type, level - 1) ||
          value(DataType::Time, type, level) > value(DataType::Time, type, level - 1))
        bad("level " + std::to_string(level) + " is worse than the level below it");
    }
  }
}

// The guards run from coarse to fine, and each protects what follows: the file must load, have 12
// columns, hold numbers and keep them in range before a value is cast or used as an index. Rules
// after that mostly report and go on, so one run shows as much as possible about a stage.
void TycoonContentCheck::CheckStage(Stage& stage) {
  const std::string& file = stage.name;
  // Has to exist before the three loads, so that what the loaders log is caught and can be
  // reported under this stage's name.
  ToolLogLines log;
  const auto full = TycoonStageDataLoader::LoadFullData(file);
  const auto row = TycoonStageDataLoader::LoadData(file);
  const auto tool = TycoonStageDataLoader::LoadToolData(file);
  auto reportLog = [&] {
    for (const std::string& line : log.lines) Report(file, "read", line);
    // Emptied after reporting, so a second call lists only the lines that came in since.
    log.lines.clear();
  };
  if (!full) {
    reportLog();
    Report(file, "format.missing", "the stage file does not read");
    return;
  }
  ++stageFiles_;
  const auto raw = engine::Resources::LoadText("TextAssets/TycoonGameData/" + file);
  if (raw && std::count(raw->begin(), raw->end(), '+') != 1) Report(file, "format.plus", "not exactly one '+'");
  if (!row || row->size() != 12) {
    reportLog();
    Report(file, "format.columns", row ? std::to_string(row->size()) + " columns, not 12" : "no level design");
    return;
  }
  std::array<int, 12> columns{};
  bool numbers = true;
  for (int c = 0; c < 12; ++c) {
    // Column 8 is the customer sequence, which is text. The other columns are all tried before
    // giving up, so every bad one is named in the same run.
    if (c == 8) continue;
    const auto number = tycoon_text::ParseInt((*row)[c]);
    if (!number) {
      Report(file, "format.columns", "column " + std::to_string(c) + " is not a number");
      numbers = false;
    }
    columns[c] = number.value_or(-1);
  }
  if (!numbers) return reportLog();
  // A mismatch is only reported. The rules below keep using the numbers from the file's name.
  if (columns[0] != stage.index + 1 || columns[1] != stage.sub + 1)
    Report(file, "format.name", "columns 0 and 1 say " + std::to_string(columns[0]) + "-" + std::to_string(columns[1]));
  struct Range {
    int column, low, high;
    const char* what;
  };
  // Both bounds are inclusive. These limits let the code below cast the chapter and goal kind to
  // their enumerations and use the chapter and fail condition as array indexes without another
  // test.
  static constexpr std::array<Range, 9> ranges = {{{2, 0, 5, "chapter"},
                                                   {3, 0, 1, "limit kind"},
                                                   {4, 1, 100000, "limit"},
                                                   {5, 0, 2, "goal kind"},
                                                   {6, 1, 1000000, "goal"},
                                                   {7, 0, 3, "fail condition"},
                                                   {9, 0, 1, "hard flag"},
                                                   {10, 0, 1, "bonus flag"},
                                                   {11, 0, 2, "reward"}}};
  bool inRange = true;
  for (const Range& range : ranges)
    if (columns[range.column] < range.low || columns[range.column] > range.high) {
      Report(file, "format.range", std::string(range.what) + " " + std::to_string(columns[range.column]));
      inRange = false;
    }
  if (!inRange) return reportLog();
  stage.chapter = static_cast<Chapter>(columns[2]);
  stage.endType = columns[3];
  stage.limit = columns[4];
  stage.mode = columns[5];
  stage.goal = columns[6];
  stage.fail = columns[7];
  stage.hard = columns[9];
  stage.bonus = columns[10];
  stage.reward = columns[11];
  stage.sequence = (*row)[8];

  const std::string digits = tool && !tool->empty() ? tool->front() : std::string();
  if (static_cast<int>(digits.size()) != TycoonCV::GetTycoonObjectCount(stage.chapter))
    Report(file, "format.digits", std::to_string(digits.size()) + " digits for " +
                                      std::to_string(TycoonCV::GetTycoonObjectCount(stage.chapter)) + " stations");
  for (const char c : digits) {
    if (c < '0' || c > '4') {
      Report(file, "format.digits", std::string("'") + c + "' is not a level");
      // One bad character drops all the digits. Each digit belongs to a station by position, so
      // leaving out just the bad one would shift the levels of the stations after it.
      stage.digits.clear();
      break;
    }
    stage.digits.push_back(c - '0');
  }

  std::vector<std::string> entryTexts;
  TycoonStageDataLoader::LoadTycoonData(stage.sequence, entryTexts);
  for (const std::string& text : entryTexts) stage.entries.push_back(TycoonStageDataLoader::ConvertToTycoonData(text));
  // The text must come back character for character after going to JSON and back, so a sequence
  // that means the same but is written differently is reported as well.
  if (TycoonStageDataLoader::ConvertToSimpleData(TycoonStageDataLoader::ConvertToJsonData(stage.sequence)) !=
      stage.sequence)
    Report(file, "sequence.form", "the sequence does not survive its JSON form");
  reportLog();

  // The sequence.
  std::vector<const TycoonData*> customers;
  for (const TycoonData& entry : stage.entries) {
    if (entry.type == 0) {
      // The pointers refer into stage.entries, which must not grow or shrink from here on.
      customers.push_back(&entry);
      int orders = 0;
      // An item number of 0 or less is an empty slot. A customer with items 4, 0 and 7 has two
      // orders.
      for (int item : {entry.item0, entry.item1, entry.item2}) orders += item > 0;
      if (orders < 1 || orders > 3) Report(file, "sequence.orders", "a customer with no order");
      if (!entry.isInfinityWait && entry.waitTime < 1)
        Report(file, "sequence.patience", "a customer with " + std::to_string(entry.waitTime) + " s of patience");
    } else if (entry.waitTime < 1) {
      Report(file, "sequence.pause", "a pause of " + std::to_string(entry.waitTime) + " s");
    }
  }
  // Leaving here also protects the rest: below, the customer list is used as a divisor, and the
  // happy-customer share divides by the number of customers that come.
  if (customers.empty()) {
    Report(file, "sequence.customers", "no customer");
    return;
  }
  if (stage.endType == 1 && static_cast<int>(customers.size()) < stage.limit)
    Report(file, "sequence.limit", std::to_string(customers.size()) + " customers for a limit of " +
                                       std::to_string(stage.limit));

  // Orders: every customer of the file, whether or not the limit lets it come.
  static const auto stationSets = OrderStationSets();
  const int chapterIndex = static_cast<int>(stage.chapter);
  // The count is tested first, so the game is not asked for a question beyond the chapter's
  // orders. There is no lower bound here; both callers skip numbers of 0 or less beforehand.
  auto valid = [&](int order) {
    return order <= OrderCount(stage.chapter) &&
           !TycoonCV::GetQuestionData(stage.chapter, stage.index, stage.sub, order - 1).data.empty();
  };
  for (const TycoonData* entry : customers)
    for (int order : {entry->item0, entry->item1, entry->item2}) {
      if (order <= 0) continue;
      if (!valid(order)) {
        Report(file, "order.range", "order " + std::to_string(order) + " is not one of the chapter's");
        continue;
      }
      const unsigned set = stationSets[chapterIndex][order];
      for (const Type station : OptionalStations(stage.chapter)) {
        const int open = TycoonCV::GetTycoonObjectOpenStage(station, 0);
        // Shifts the station's bit down to the lowest place and tests it. With set 13, the station
        // at offset 2 gives 3, whose low bit is 1, so it is needed; at offset 1 the result is 6
        // and it is not. A negative opening stage counts as not open.
        if ((set >> (static_cast<int>(station) - ChapterBase(stage.chapter)) & 1u) && (open < 0 || stage.index < open))
          Report(file, "order.open", "order " + std::to_string(order) + " needs " +
                                         std::string(TycoonObjectTypeName(station)) + ", which opens at stage " +
                                         std::to_string(open + 1));
      }
      // PaintMixOpenStage counts from 1 and the stage index from 0, hence the subtraction.
      if (stage.chapter == Chapter::FixGame && order >= 4 && order <= 6 &&
          stage.index < TycoonCV::PaintMixOpenStage - 1)
        Report(file, "order.mix", "mixed paint (order " + std::to_string(order) + ") before the mixer mixes");
    }

  // The customers that come, at the stage's own station levels.
  const int comerCount = stage.endType == 1 ? stage.limit : static_cast<int>(customers.size());
  for (int i = 0; i < comerCount; ++i) {
    // Starts again at the first customer when the limit asks for more than the file has: with a
    // limit of 20 and 15 customers, the first five come twice. The shortfall has already been
    // reported above.
    const TycoonData& entry = *customers[i % customers.size()];
    Stage::Customer comer;
    comer.patience = entry.waitTime;
    comer.infinite = entry.isInfinityWait;
    for (int order : {entry.item0, entry.item1, entry.item2}) {
      // An invalid order has already been reported. Leaving it out keeps it from adding to the
      // gold and work the goals are measured against.
      if (order <= 0 || !valid(order)) continue;
      comer.orders.push_back(order);
      comer.gold += ItemGold(stage.chapter, stage.index, stage.sub, order);
      comer.stationWork += StationWork(stage.chapter, order);
      // An order that needs 2 seconds of station time and draws on three stations counts as 2 + 1
      // * (3 + 1) = 6 seconds; the extra 1 is the serve.
      comer.work += StationWork(stage.chapter, order) +
                    kTouchSeconds * (std::popcount(stationSets[chapterIndex][order]) + 1);
    }
    stage.comers.push_back(std::move(comer));
  }

  // Goals, patience and the difficulty figure.
  int gold = 0;
  int items = 0;
  double work = 0;
  double patience = 0;
  std::vector<int> customerGold;
  std::vector<int> itemGold;
  for (const Stage::Customer& comer : stage.comers) {
    gold += comer.gold;
    items += static_cast<int>(comer.orders.size());
    work += comer.work;
    // Each customer counts for at least one second, which keeps the divisor of the difficulty
    // figure positive even if the file gives no patience or a negative one.
    patience += std::max(comer.patience, 1);
    customerGold.push_back(comer.gold);
    for (int order : comer.orders) itemGold.push_back(ItemGold(stage.chapter, stage.index, stage.sub, order));
    // Patience must cover twice the station time, so 10 seconds of station work need a customer
    // who waits at least 20. Customers who wait without end are exempt.
    if (!comer.infinite && comer.patience < 2 * comer.stationWork)
      Report(file, "patience.work", "a customer patient for " + std::to_string(comer.patience) + " s of " +
                                        Fixed(comer.stationWork, 1) + " s of station work");
  }
  std::sort(customerGold.begin(), customerGold.end());
  std::sort(itemGold.begin(), itemGold.end());
  // Needs the values sorted upwards, as the two sorts above leave them. Customers paying 10, 20
  // and 30 with a goal of 2 give 30, the least that can have been earned. A goal above the number
  // of values simply sums them all.
  auto cheapest = [](const std::vector<int>& values, int count) {
    int sum = 0;
    for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i) sum += values[i];
    return sum;
  };
  switch (static_cast<TycoonGameMode>(stage.mode)) {
    case TycoonGameMode::ScoreMode:
      if (stage.goal > gold)
        Report(file, "goal.score", "a score of " + std::to_string(stage.goal) + " from customers paying " +
                                       std::to_string(gold));
      if (!TycoonStageDataLoader::IsValidClearScore(stage.chapter, stage.sequence, stage.goal))
        Report(file, "goal.sheet", "the design sheet does not reach the score " + std::to_string(stage.goal));
      stage.share = gold > 0 ? double(stage.goal) / gold : 0;
      // Clearing a score goal means having earned that much, so the goal itself is the least pay.
      // The other two goal kinds count customers or items, so they assume the cheapest ones were
      // served.
      stage.pay = stage.goal;
      break;
    case TycoonGameMode::LikeMode:
      if (stage.goal > static_cast<int>(stage.comers.size()))
        Report(file, "goal.happy", std::to_string(stage.goal) + " happy customers of " +
                                       std::to_string(stage.comers.size()));
      stage.share = double(stage.goal) / stage.comers.size();
      stage.pay = cheapest(customerGold, stage.goal);
      break;
    case TycoonGameMode::RelayMode:
      if (stage.goal > items)
        Report(file, "goal.deliveries", std::to_string(stage.goal) + " deliveries of " + std::to_string(items) +
                                            " items");
      stage.share = items > 0 ? double(stage.goal) / items : 0;
      stage.pay = cheapest(itemGold, stage.goal);
      break;
  }
  // For example, 60 seconds of work asked of customers with 240 seconds of patience together give
  // 0.25. A higher figure means a tighter stage.
  stage.figure = patience > 0 ? work / patience : 0;
  // Set only here, after the last early return, so a stage marked as read has its chapter,
  // customers, figure, share and pay filled in.
  stage.read = true;
}

// Expects all 720 records in file order, after CheckStage has run on each. Every pass passes over
// stages that were not read, so one broken file does not set off a chain of findings from its
// empty values.
void TycoonContentCheck::CheckAcrossStages(std::vector<Stage>& stages) {
  // Stage 2-3 has index 1 and sub 2 and is found at 1 * 3 + 2 = 5.
  auto at = [&](int index, int sub) -> Stage& { return stages[index * kSubs + sub]; };
  // A newly made User holds the gold a new player starts with.
  const int startGold = User().upgradeCurrency;

  // Chapters by section, tutorials, rewards and bonus stages.
  for (int section = 0; section * kStagesPerSection < kStages; ++section) {
    const int first = section * kStagesPerSection;
    const std::string name = "section " + std::to_string(section);
    const Chapter chapter = at(first, 0).chapter;
    int keys = 0;
    for (int index = first; index < first + kStagesPerSection; ++index)
      for (int sub = 0; sub < kSubs; ++sub) {
        const Stage& stage = at(index, sub);
        if (!stage.read) continue;
        if (stage.chapter != chapter)
          Report(stage.name, "chapter.section", std::string(ChapterName(stage.chapter)) + " in a section of " +
                                                    std::string(ChapterName(chapter)));
        keys += stage.reward == 1;
      }
    if (keys == 0) Report(name, "reward.key", "no key in the section");
    const int last = first + kStagesPerSection - 1;
    // Only B and C are looked at, because sub-stage A has to carry the star under the reward.star
    // rule and so cannot hold the key.
    if (at(last, 1).reward != 1 && at(last, 2).reward != 1)
      Report(name, "reward.key", "no key on the section's last stage");
  }
  for (Stage& stage : stages) {
    if (!stage.read) continue;
    const int tutorial = stage.sub == 0 ? TutorialOfStage(stage.index) : -1;
    // None marks a tutorial shared by all chapters, which fits in any of them.
    if (tutorial >= 0 && TutorialChapter(tutorial) != Chapter::None && TutorialChapter(tutorial) != stage.chapter)
      Report(stage.name, "chapter.tutorial", "tutorial " + std::to_string(tutorial) + " shown in " +
                                                 std::string(ChapterName(stage.chapter)));
    if (stage.sub == 0 && stage.reward != 2) Report(stage.name, "reward.star", "no star on a sub-stage A");
    if (stage.bonus && (tutorial >= 0 || stage.name == "1-1"))
      Report(stage.name, "bonus.tutorial", "a tutorial stage is a bonus stage");
    if (stage.bonus && stage.mode != static_cast<int>(TycoonGameMode::LikeMode))
      Report(stage.name, "bonus.goal", "a bonus stage without a happy-customer goal");
    // What a stage asks is taught first: no goal kind or fail condition before the stage teaching it.
    if ((stage.mode == static_cast<int>(TycoonGameMode::RelayMode) && stage.index < kRelayTaught) ||
        (stage.mode == static_cast<int>(TycoonGameMode::LikeMode) && stage.index < kLikeTaught))
      Report(stage.name, "tutorial.early", "a goal kind before the stage that teaches it");
    if (stage.index < kFailTaught[stage.fail])
      Report(stage.name, "tutorial.early", "a fail condition before the stage that teaches it");
  }
  struct Need {
    int index;
    const char* what;
    bool (*holds)(const Stage&);
  };
  // The counterpart of the tutorial.early rule: the stage that teaches a goal kind or fail
  // condition must use it itself. The lambdas capture nothing, so they convert to plain function
  // pointers and the table can be constexpr.
  static constexpr std::array<Need, 5> needs = {
      {{2, "a delivery goal", [](const Stage& s) { return s.mode == static_cast<int>(TycoonGameMode::RelayMode); }},
       {6, "a happy-customer goal", [](const Stage& s) { return s.mode == static_cast<int>(TycoonGameMode::LikeMode); }},
       {10, "the fail condition Leave", [](const Stage& s) { return s.fail == 1; }},
       {11, "the fail condition Drop", [](const Stage& s) { return s.fail == 2; }},
       {15, "the fail condition Broken", [](const Stage& s) { return s.fail == 3; }}}};
  for (const Need& need : needs)
    if (at(need.index, 0).read && !need.holds(at(need.index, 0)))
      Report(at(need.index, 0).name, "tutorial.needs", std::string("the tutorial stage lacks ") + need.what);
  for (const auto& [index, orders] : FirstOrders()) {
    const Stage& stage = at(index, 0);
    if (!stage.read || stage.comers.empty()) continue;
    // Both lists are copied and sorted because the sequence of the items does not matter, only
    // which ones there are and how often: a customer with 5, 1, 1 matches 1, 1, 5.
    std::vector<int> first = stage.comers.front().orders;
    std::vector<int> wanted = orders;
    std::sort(first.begin(), first.end());
    std::sort(wanted.begin(), wanted.end());
    if (first != wanted) Report(stage.name, "tutorial.first", "the first customer does not order what it teaches");
  }

  // Tool digits: open levels, never falling along a chapter, affordable by the gold paid before.
  std::map<Type, int> expected;
  // Grows by one sub-stage A at a time at the end of the loop, after the comparison, so a stage is
  // measured only against gold from the stages before it. Pay from B and C is left out, which
  // keeps the estimate on the low side.
  int paid = startGold;
  for (int index = 0; index < kStages; ++index) {
    for (int sub = 0; sub < kSubs; ++sub) {
      const Stage& stage = at(index, sub);
      if (!stage.read) continue;
      const auto list = TycoonStageDataLoader::GetSheetInfoForUpgrade(stage.chapter, stage.digits);
      for (const auto& [type, level] : list) {
        const std::string station(TycoonObjectTypeName(type));
        // Levels count from 0, so a station with three levels ends at level 2 and a digit of 3 is
        // already too high.
        if (level >= TycoonCV::UpgradeMaxLevel(type))
          Report(stage.name, "digits.open", station + " at level " + std::to_string(level) + ", above its top");
        else if (level > 0 && (TycoonCV::GetTycoonObjectOpenStage(type, level) < 0 ||
                               TycoonCV::GetTycoonObjectOpenStage(type, level) > index))
          Report(stage.name, "digits.open", station + " at level " + std::to_string(level) + ", not open yet");
        // Keeps the highest level asked of each station so far, over all chapters and sub-stages.
        // All upgrades are paid from the same gold, so the cost has to cover stations of other
        // chapters too.
        expected[type] = std::max(expected[type], level);
      }
      // The previous stage of the chapter at the same sub-stage.
      for (int before = index - 1; before >= 0; --before) {
        const Stage& previous = at(before, sub);
        // Stages of other chapters are passed over because their digits stand for other stations.
        // The search ends at the nearest earlier stage that fits, and a stage gets at most one
        // finding here.
        if (!previous.read || previous.chapter != stage.chapter) continue;
        for (std::size_t p = 0; p < stage.digits.size() && p < previous.digits.size(); ++p)
          if (stage.digits[p] < previous.digits[p]) {
            Report(stage.name, "digits.falling", "a station expected lower than at " + previous.name);
            break;
          }
        break;
      }
    }
    int cost = 0;
    // Sums each step up to the expected level: a station at level 2 costs its price at level 0
    // plus its price at level 1.
    for (const auto& [type, level] : expected)
      for (int l = 0; l < level; ++l) cost += TycoonCV::TycoonUpgradePrice(type, l);
    if (cost > paid)
      Report(at(index, 0).name, "digits.affordable", "the expected levels cost " + std::to_string(cost) + " gold of " +
                                                         std::to_string(paid) + " paid before");
    if (at(index, 0).read) paid += at(index, 0).pay;
  }
  // The first-upgrade tutorial buys these two after the first three stages.
  int firstPaid = startGold;
  // A stage that was not read has a pay of 0 and lowers this sum.
  for (int index = 0; index < 3; ++index) firstPaid += at(index, 0).pay;
  int firstPrices = 0;
  for (const Type type : {Type::COOK_meatCreator, Type::COOK_meat_bowl_place}) {
    firstPrices += TycoonCV::TycoonUpgradePrice(type, 0);
    // The result is zero-based, so 3 stands for stage 4, the one that follows the three stages
    // paid for above.
    const int open = TycoonCV::GetTycoonObjectOpenStage(type, 1);
    if (open < 0 || open > 3)
      Report(std::string(TycoonObjectTypeName(type)), "table.first-upgrade", "level 1 is not open by stage 4");
  }
  if (firstPrices > firstPaid)
    Report("Price", "table.first-upgrade", "the first two upgrades cost " + std::to_string(firstPrices) + " gold of " +
                                               std::to_string(firstPaid));

  // Difficulty: each sub-stage A a little harder than the one before in its chapter, with a rest only
  // where a station has just opened; B and C harder than their A.
  std::map<Chapter, const Stage*> previousA;
  for (int index = 0; index < kStages; ++index) {
    const Stage& a = at(index, 0);
    if (!a.read) continue;
    // A bonus stage plays with the frenzy's top levels, so it is meant to be lighter.
    for (int sub = 1; sub < kSubs; ++sub)
      if (at(index, sub).read && !at(index, sub).bonus && at(index, sub).figure < a.figure * 0.97)
        Report(at(index, sub).name, "difficulty.medal", "easier than its sub-stage A (" + Fixed(at(index, sub).figure) +
                                                            " against " + Fixed(a.figure) + ")");
    // The lookup creates a null entry for a chapter's first stage, which then has nothing to be
    // compared with. The pointers stay valid because the stage vector is not resized.
    const Stage* previous = previousA[a.chapter];
    previousA[a.chapter] = &a;
    if (!previous || previous->figure <= 0) continue;
    const double step = a.figure / previous->figure;
    bool opened = false;
    for (int t = ChapterBase(a.chapter); t < ChapterBase(a.chapter) + TycoonCV::GetTycoonObjectCount(a.chapter); ++t) {
      const int open = TycoonCV::GetTycoonObjectOpenStage(static_cast<Type>(t), 0);
      // True when a station of this chapter opened at this stage or one of the four before it. At
      // index 24, openings from 20 to 24 count.
      opened = opened || (open <= index && open >= index - 4);
    }
    // Going from 0.400 to 0.520 is a step of 1.3 and is reported as a jump of 30 %. Up to 25 %
    // passes.
    if (step > 1.25) Report(a.name, "difficulty.step", "a jump of " + Fixed((step - 1) * 100, 0) + " %");
    // Normally a drop of up to 3 % is tolerated; soon after a station opens it may be 20 %. From
    // 0.500, the figure may fall to 0.485 or, with a new station, to 0.400.
    if (step < (opened ? 0.8 : 0.97))
      Report(a.name, "difficulty.step", "easier than " + previous->name + " (" + Fixed(a.figure) + " against " +
                                            Fixed(previous->figure) + ")");
  }

  // A line per section.
  for (int section = 0; section * kStagesPerSection < kStages; ++section) {
    const int first = section * kStagesPerSection;
    double low = 1e9, high = 0, shareLow = 1e9, shareHigh = 0;
    for (int index = first; index < first + kStagesPerSection; ++index)
      for (int sub = 0; sub < kSubs; ++sub) {
        const Stage& stage = at(index, sub);
        if (!stage.read) continue;
        low = std::min(low, stage.figure);
        high = std::max(high, stage.figure);
        shareLow = std::min(shareLow, stage.share);
        shareHigh = std::max(shareHigh, stage.share);
      }
    // When no stage of the section was read, the low values still hold their starting 1e9, which
    // would be printed as if it were a figure.
    if (high == 0) low = shareLow = 0;
    sectionLines_.push_back("section " + std::to_string(section) + " (stages " + std::to_string(first + 1) + "-" +
                            std::to_string(first + kStagesPerSection) + "): " +
                            std::string(ChapterName(at(first, 0).chapter)) + ", difficulty " + Fixed(low) + "-" +
                            Fixed(high) + ", goal shares " + Fixed(shareLow, 2) + "-" + Fixed(shareHigh, 2));
  }
}

void TycoonContentCheck::Run() {
  findings_.clear();
  sectionLines_.clear();
  stageFiles_ = tables_ = 0;
  // Drops tables loaded earlier, so the check reads them afresh and not as left by some other use
  // in the same process. The flags below are static too and are switched off so that they cannot
  // change the values being checked.
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  engine::Engine engine;
  {
    // The block ends this log's life before the stages start, so lines from reading the tables are
    // reported under "tables" and not under the first stage.
    ToolLogLines log;
    CheckTables();
    for (const std::string& line : log.lines) Report("tables", "read", line);
  }
  HarnessLevels harness;
  std::vector<Stage> stages(kStages * kSubs);
  for (int index = 0; index < kStages; ++index)
    for (int sub = 0; sub < kSubs; ++sub) {
      Stage& stage = stages[index * kSubs + sub];
      stage.index = index;
      stage.sub = sub;
      stage.name = FileName(index, sub);
      // The harness reads the row itself; the levels follow the stage's digits.
      const auto row = TycoonStageDataLoader::LoadData(stage.name);
      // Read before CheckStage has looked at the row, hence the size tests. Any text other than
      // "0" counts as bonus here; whether the column is valid is decided later.
      const bool bonus = row && row->size() > 10 && (*row)[10] != "0";
      const Chapter chapter =
          row && row->size() > 2 ? static_cast<Chapter>(tycoon_text::ParseInt((*row)[2]).value_or(-1)) : Chapter::None;
      // Must come before CheckStage, which takes gold values and station times at the levels of
      // the entered stage.
      harness.Enter(index, sub, chapter, bonus);
      CheckStage(stage);
    }
  CheckAcrossStages(stages);
  // The flag is static and would otherwise stay as the last stage left it, changing what later
  // code in the process sees.
  StaticSetting::IsEnterBonusMode = false;
}

// Works on its own, without Run having been called, and makes its own engine and harness. An empty
// string means that the file did not give 12 columns and tool data.
std::string TycoonContentCheck::Describe(std::string_view fileName) {
  const auto row = TycoonStageDataLoader::LoadData(fileName);
  const auto tool = TycoonStageDataLoader::LoadToolData(fileName);
  if (!row || row->size() != 12 || !tool) return {};
  const std::string name(fileName);
  const std::size_t dash = name.find('-');
  // The name counts from 1 and the code from 0, so "12-3" becomes index 11 and sub 2. A part that
  // is not a number is taken as 1.
  const int index = tycoon_text::ParseInt(std::string_view(name).substr(0, dash)).value_or(1) - 1;
  const int sub = tycoon_text::ParseInt(std::string_view(name).substr(dash + 1)).value_or(1) - 1;
  // A column that is not a number becomes -1. No range check has run at this point, so the goal
  // and fail names below are looked up only after testing the value, and "?" is printed otherwise.
  auto column = [&](int c) { return tycoon_text::ParseInt((*row)[c]).value_or(-1); };
  const Chapter chapter = static_cast<Chapter>(column(2));
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  engine::Engine engine;
  HarnessLevels harness;
  harness.Enter(index, sub, chapter, column(10) != 0);

  static constexpr std::array<const char*, 3> goals = {"score", "happy customers", "deliveries"};
  static constexpr std::array<const char*, 4> fails = {"none", "Leave", "Drop", "Broken"};
  std::ostringstream out;
  out << "stage " << name << ": " << ChapterName(chapter) << "\n";
  out << "limit: " << column(4) << (column(3) == 1 ? " customers" : " seconds") << "\n";
  const int goal = column(5);
  out << "goal: " << column(6) << " " << (goal >= 0 && goal < 3 ? goals[goal] : "?") << "\n";
  const int fail = column(7);
  out << "fail condition: " << (fail >= 0 && fail < 4 ? fails[fail] : "?") << "\n";
  out << "hard " << column(9) << ", bonus " << column(10) << ", reward " << column(11) << ", tool digits "
      << (tool->empty() ? std::string() : tool->front()) << "\n";
  std::vector<std::string> entries;
  TycoonStageDataLoader::LoadTycoonData((*row)[8], entries);
  int customer = 0;
  // Adds up one pass through all customers in the file, whatever the limit, so it can differ from
  // the gold that CheckStage counts for a stage with a customer limit.
  int total = 0;
  for (const std::string& text : entries) {
    const TycoonData entry = TycoonStageDataLoader::ConvertToTycoonData(text);
    if (entry.type != 0) {
      out << "  pause " << entry.waitTime << " s\n";
      continue;
    }
    out << "  customer " << ++customer << ":";
    int gold = 0;
    for (int order : {entry.item0, entry.item1, entry.item2}) {
      if (order <= 0) continue;
      const int value = ItemGold(chapter, index, sub, order);
      gold += value;
      out << " order " << order << " \"" << TycoonCV::GetQuestionData(chapter, index, sub, order - 1).data << "\" ("
          << value << " gold)";
    }
    total += gold;
    out << "; " << gold << " gold, patience " << (entry.isInfinityWait ? std::string("endless")
                                                                        : std::to_string(entry.waitTime) + " s")
        << "\n";
  }
  out << customer << " customers paying " << total << " gold at the stage's levels\n";
  StaticSetting::IsEnterBonusMode = false;
  return out.str();
}
