#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/BackendManager.h"
#include "engine/Json.h"
#include "tests/tycoon/TycoonDataFixture.h"
#include "tycoon/TycoonStageDataLoader.h"

namespace tycoon_test {
namespace {

using L = TycoonStageDataLoader;
using T = TycoonObjectType;
using Mode = UpgradeRecommandMode;

class TycoonDataLoaderTest : public TycoonDataTest {};

TEST_F(TycoonDataLoaderTest, StageFilesByIndexWithTheirTwoParts) {
  // A byte-order mark and a trailing line end belong to neither part.
  WriteStage("1-3", "\xEF\xBB\xBF" "1|3|0|0|60|0|100|0|0~1____-1~2|0|0|1+012345678|x\r\n");
  WriteStage("240-1", "240|1|5|1|12|2|30|3|0~6_1_2_25_1|1|1|0+000000000000\n");

  const auto first = L::LoadData(0, 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (L::Row{"1", "3", "0", "0", "60", "0", "100", "0", "0~1____-1~2", "0", "0", "1"}));
  EXPECT_EQ(L::LoadToolData(0, 2), (L::Row{"012345678", "x"}));
  EXPECT_EQ(L::LoadFullData("1-3"), (L::FullData{"1|3|0|0|60|0|100|0|0~1____-1~2|0|0|1", "012345678|x"}));

  const auto last = L::LoadData(239, 0);
  ASSERT_TRUE(last);
  EXPECT_EQ((*last)[0], "240");
  EXPECT_EQ((*last)[2], "5");
  EXPECT_EQ((*last)[11], "0");
  EXPECT_EQ(L::LoadToolData("240-1"), L::Row{"000000000000"});
  EXPECT_EQ(harness_.Logs().size(), 0u);
}

TEST_F(TycoonDataLoaderTest, BrokenStagesReadAsNoStageWithOneLineNamingTheFile) {
  WriteStage("2-1", "2|1|0|0|60|0|100|0|0~1____|0|0|0");        // no '+'
  WriteStage("3-1", "3|1|1|0|60|0|100|0|0~1____|0|0|0+0123");    // 4 digits for 15 stations
  WriteStage("4-1", "+000000000");                               // no level design
  const auto logsOf = [&](const std::string& name) { return CountLogs(name); };

  EXPECT_FALSE(L::LoadData(4, 0));  // 5-1 is missing
  EXPECT_FALSE(L::LoadToolData("5-1"));
  EXPECT_FALSE(L::LoadFullData("5-1"));
  EXPECT_EQ(logsOf("TycoonGameData/5-1"), 3);

  harness_.ClearLogs();
  EXPECT_FALSE(L::LoadData("2-1"));
  EXPECT_FALSE(L::LoadToolData("2-1"));
  EXPECT_FALSE(L::LoadFullData("2-1"));
  EXPECT_EQ(logsOf("2-1: no '+'"), 3);
  EXPECT_EQ(L::GetToolUpgradeLevel(T::REPAIR_wood, 1, 0), 0);

  harness_.ClearLogs();
  EXPECT_TRUE(L::LoadData("3-1"));  // the level design still reads
  EXPECT_EQ(L::GetToolUpgradeLevel(T::COOK_meat, 2, 0), 0);
  EXPECT_EQ(logsOf("3-1: the tool part has 4 digits for 15 stations"), 1);

  EXPECT_FALSE(L::LoadData("4-1"));
  EXPECT_TRUE(L::LoadToolData("4-1"));
  EXPECT_EQ(logsOf("4-1: empty level design"), 1);

  // A letter in a station's place asks for no level at all, not for level 'x' - '0'.
  WriteStage("6-1", "6|1|0|0|60|0|100|0|0~1____|0|0|0+0x0000000");
  harness_.ClearLogs();
  EXPECT_EQ(L::GetToolUpgradeLevel(T::REPAIR_nail, 5, 0), 0);
  EXPECT_EQ(L::GetToolUpgradeLevel(T::REPAIR_wood, 5, 0), 0);
  EXPECT_EQ(logsOf("6-1: the tool part's place 1 holds no digit"), 2);
}

TEST_F(TycoonDataLoaderTest, AServerCopyWinsUnlessItIsEmpty) {
  WriteStage(11, 1, 1, "000000000001000");  // 12-2 ships with an oven at 1
  auto* backend = BackendManager::FindOrCreate();
  backend->levelDesignInfos.emplace_back("12-2", "", "");
  // An empty copy falls back to the shipped file.
  EXPECT_EQ((*L::LoadData(11, 1))[0], "12");
  EXPECT_EQ(L::LoadToolData(11, 1), L::Row{"000000000001000"});
  EXPECT_EQ(L::GetToolUpgradeLevel(T::COOK_oven, 11, 1), 1);

  backend->levelDesignInfos.emplace_back("12-2", "x", "y");  // only the first row of a name counts
  backend->levelDesignInfos.front() = LevelDesignInfo("12-2", "12|2|1|1|30", "000000000003000|z");
  EXPECT_EQ(L::LoadData("12-2"), (L::Row{"12", "2", "1", "1", "30"}));
  EXPECT_EQ(L::LoadToolData("12-2"), (L::Row{"000000000003000", "z"}));
  EXPECT_EQ(L::LoadFullData("12-2"), (L::FullData{"12|2|1|1|30", "000000000003000|z"}));
  EXPECT_EQ(L::GetToolUpgradeLevel(T::COOK_oven, 11, 1), 3);
  // Names without a row still read the shipped files.
  WriteStage(0, 0, 0, "000000000");
  EXPECT_TRUE(L::LoadFullData(0, 0));
}

TEST_F(TycoonDataLoaderTest, SequenceEntries) {
  auto customer = [](int i0, int i1, int i2, int wait, bool infinite) {
    TycoonData d;
    d.type = 0, d.item0 = i0, d.item1 = i1, d.item2 = i2, d.waitTime = wait, d.isInfinityWait = infinite;
    return d;
  };
  auto pause = [](int seconds) {
    TycoonData d;
    d.waitTime = seconds;
    return d;
  };
  EXPECT_EQ(L::ConvertToTycoonData("1~4"), pause(4));
  EXPECT_EQ(L::ConvertToTycoonData("0~2__0_15_"), customer(2, -1, 0, 15, false));
  EXPECT_EQ(L::ConvertToTycoonData("0~3_5_0_25_1"), customer(3, 5, 0, 25, true));
  EXPECT_EQ(harness_.Logs().size(), 0u);
  // Entries that do not read wait 0 s, one line each.
  // "00" is the customer kind as a number, so a pause's single field does not make a customer.
  EXPECT_EQ(L::ConvertToTycoonData("00~3_5_0_25_1"), customer(3, 5, 0, 25, true));
  for (const char* bad : {"", "0", "abc", "0~1_2_3", "0~1_2_3_4_5_6", "0~x_0_0_9_0", "1~", "1~x", "q~3", "00~5"}) {
    harness_.ClearLogs();
    EXPECT_EQ(L::ConvertToTycoonData(bad), pause(0)) << bad;
    EXPECT_EQ(CountLogs("does not read"), 1) << bad;
  }

  std::vector<std::string> list{"kept"};
  L::LoadTycoonData("0~1____-1~3-0~2_3_4_10_1", list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "0~1____", "1~3", "0~2_3_4_10_1"}));
  list.clear();
  L::LoadTycoonData("", list);
  EXPECT_EQ(list, std::vector<std::string>{""});
}

// Every sequence of a stage file found under a folder.
std::vector<std::string> ShippedSequences(const std::filesystem::path& folder) {
  std::vector<std::string> sequences;
  if (!std::filesystem::exists(folder)) return sequences;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    body = body.substr(0, body.find('+'));
    std::vector<std::string> columns;
    std::stringstream split(body);
    for (std::string column; std::getline(split, column, '|');) columns.push_back(column);
    if (columns.size() > 8) sequences.push_back(columns[8]);
  }
  return sequences;
}

TEST_F(TycoonDataLoaderTest, CompactToJsonAndBackIsUnchanged) {
  std::vector<std::string> sequences = {"0~1____", "1~4", "0~3_5_0_25_0-1~2-0~75_74_73_9_1", "0~2__0_15_-0~1_1_1_1_1-1~10"};
  for (const std::string& shipped : ShippedSequences(std::filesystem::path(QUILLBIT_RESOURCES_DIR) / "TextAssets/TycoonGameData"))
    sequences.push_back(shipped);
  for (const std::string& compact : sequences)
    EXPECT_EQ(L::ConvertToSimpleData(L::ConvertToJsonData(compact)), compact) << compact;

  // The JSON form: positions as numbers, each entry's data a JSON text with the compact form's texts.
  const auto json = engine::Json::parse(L::ConvertToJsonData("0~3_5_0_25_0-1~2"));
  ASSERT_EQ(json["data_list"].size(), 2u);
  EXPECT_EQ(json["data_list"][1]["i"], 1);
  const auto customer = engine::Json::parse(json["data_list"][0]["data"].get<std::string>());
  EXPECT_EQ(customer, (engine::Json{{"type", 0}, {"item0", "3"}, {"item1", "5"}, {"item2", "0"},
                                    {"waitTime", "25"}, {"IsInfinityWait", "0"}}));
  EXPECT_EQ(engine::Json::parse(json["data_list"][1]["data"].get<std::string>()),
            (engine::Json{{"type", 1}, {"wait", "2"}}));
}

TEST_F(TycoonDataLoaderTest, JsonBackToCompact) {
  auto element = [](engine::Json data, std::optional<int> i) {
    engine::Json e{{"data", data.dump()}};
    if (i) e["i"] = *i;
    return e;
  };
  const engine::Json pause{{"type", 1}, {"wait", "3"}};
  const engine::Json customer{{"type", 0}, {"item0", 2}, {"item1", "4"}, {"waitTime", 20.0}, {"IsInfinityWait", "1"}};
  auto convert = [](engine::Json list) { return L::ConvertToSimpleData(engine::Json{{"data_list", list}}.dump()); };

  // Elements are taken by "i", not by their place; an element without "i" stands at its place.
  EXPECT_EQ(convert({element(pause, 1), element(customer, 0)}), "0~2_4__20_1-1~3");
  EXPECT_EQ(convert({element(customer, std::nullopt), element(pause, std::nullopt)}), "0~2_4__20_1-1~3");
  // A gap in "i" ends the sequence there; so does an element without data.
  EXPECT_EQ(convert({element(pause, 0), element(customer, 2), element(pause, 3)}), "1~3");
  EXPECT_EQ(convert({element(pause, 0), engine::Json{{"i", 1}}, element(pause, 2)}), "1~3");
  EXPECT_EQ(CountLogs("it ends there"), 2);
  // A number no integer holds keeps its JSON spelling.
  EXPECT_EQ(convert({element(engine::Json{{"type", 1e300}, {"wait", 2.5}}, 0)}), "1e+300~2.5");
  EXPECT_EQ(convert(engine::Json::array()), "");
  EXPECT_EQ(L::ConvertToSimpleData("{}"), "");
  EXPECT_EQ(L::ConvertToSimpleData("not json"), "");
}

TEST_F(TycoonDataLoaderTest, DigitsMapToStationsPerChapter) {
  const std::vector<int> positions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  auto listOf = [&](TycoonGameType type) {
    std::vector<std::pair<T, int>> list;
    for (const auto& entry : L::GetSheetInfoForUpgrade(type, positions)) list.emplace_back(entry.type, entry.level);
    return list;
  };
  using P = std::vector<std::pair<T, int>>;
  EXPECT_EQ(listOf(TycoonGameType::FixGame),
            (P{{T::REPAIR_wood, 0}, {T::REPAIR_screw, 2}, {T::REPAIR_nail, 1}, {T::REPAIR_paint, 3}, {T::REPAIR_rope, 4},
               {T::REPAIR_mixer, 5}, {T::REPAIR_woodCreator, 6}, {T::REPAIR_ropeCreator, 7}, {T::REPAIR_basket, 8}}));
  EXPECT_EQ(listOf(TycoonGameType::CookGame),
            (P{{T::COOK_meat, 0}, {T::COOK_meat_bowl, 1}, {T::COOK_brocolli, 2}, {T::COOK_potato, 3},
               {T::COOK_potato_bowl, 4}, {T::COOK_carrot, 5}, {T::COOK_water, 6}, {T::COOK_cookie, 7},
               {T::COOK_waterCreator, 8}, {T::COOK_meatCreator, 9}, {T::COOK_meat_bowl_place, 12},
               {T::COOK_potatoCreator, 10}, {T::COOK_potato_bowl_place, 13}, {T::COOK_cookie_place, 14},
               {T::COOK_oven, 11}}));
  EXPECT_EQ(listOf(TycoonGameType::DessertGame),
            (P{{T::DESSERT_waffle, 0}, {T::DESSERT_waffle_bowl, 1}, {T::DESSERT_waffledeco, 2}, {T::DESSERT_pancake, 3},
               {T::DESSERT_pancake_bowl, 4}, {T::DESSERT_pancakedeco, 5}, {T::DESSERT_ICE, 6}, {T::DESSERT_coffee, 7},
               {T::DESSERT_ICECreator, 8}, {T::DESSERT_waffleCreator, 9}, {T::DESSERT_waffle_bowl_place, 12},
               {T::DESSERT_pancakeCreator, 10}, {T::DESSERT_pancake_bowl_place, 13}, {T::DESSERT_coffee_place, 14},
               {T::DESSERT_coffeeCreator, 11}}));
  EXPECT_EQ(listOf(TycoonGameType::PlantsGame),
            (P{{T::PLANT_flowerpot, 0}, {T::PLANT_color1, 1}, {T::PLANT_color2, 2}, {T::PLANT_color3, 3},
               {T::PLANT_main_material1, 4}, {T::PLANT_main_material2, 5}, {T::PLANT_main_material3, 6},
               {T::PLANT_sub_material1, 7}, {T::PLANT_sub_material2, 8}, {T::PLANT_water_aperture, 9},
               {T::PLANT_small_plants, 10}, {T::PLANT_small_flowerpot, 11}, {T::PLANT_water_creator, 12},
               {T::PLANT_small_plants_creator, 13}}));
  EXPECT_EQ(listOf(TycoonGameType::SeafoodGame),
            (P{{T::SEAFOOD_dish, 0}, {T::SEAFOOD_main1, 1}, {T::SEAFOOD_main2, 2}, {T::SEAFOOD_main3, 3},
               {T::SEAFOOD_garnish1, 4}, {T::SEAFOOD_garnish2, 5}, {T::SEAFOOD_garnish3, 6}, {T::SEAFOOD_sauce1, 7},
               {T::SEAFOOD_sauce2, 8}, {T::SEAFOOD_drink, 9}, {T::SEAFOOD_rice, 10}, {T::SEAFOOD_ricedeco, 11},
               {T::SEAFOOD_drinkCreator, 12}, {T::SEAFOOD_riceCreator, 13}}));
  const auto garden = listOf(TycoonGameType::GardenPartyGame);
  ASSERT_EQ(garden.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(garden[static_cast<std::size_t>(i)], (std::pair{static_cast<T>(67 + i), i}));
  EXPECT_TRUE(listOf(TycoonGameType::None).empty());
  EXPECT_TRUE(L::GetSheetInfoForUpgrade(TycoonGameType::CookGame, {1, 2, 3}).empty());

  // One station's level in one stage.
  WriteStage(30, 0, 1, "000000000009000");
  EXPECT_EQ(L::GetToolUpgradeLevel(T::COOK_oven, 30, 0), 9);
  EXPECT_EQ(L::GetToolUpgradeLevel(T::COOK_meat, 30, 0), 0);
  EXPECT_EQ(L::GetToolUpgradeLevel(T::REPAIR_wood, 30, 0), 0);
}

// Upgrade advice on a small run of cooking stages (digit 0 is COOK_meat, 6 COOK_water, 11 COOK_oven).
class UpgradeAdviceTest : public TycoonDataLoaderTest {
 protected:
  void WriteRun(int first, int last, int sub, const std::string& digits, int chapter = 1) {
    for (int stage = first; stage <= last; ++stage) WriteStage(stage, sub, chapter, digits);
  }
  std::vector<std::pair<T, Mode>> ObjectAdvice(int stageIndex) {
    std::vector<std::pair<T, Mode>> calls;
    L::CheckUpgradeObjectType(stageIndex, [&](T type, Mode mode) { calls.emplace_back(type, mode); });
    return calls;
  }
};

TEST_F(UpgradeAdviceTest, BadgeLooksTwoStagesAheadInTheSameChapter) {
  Player({{0, 3}, {1, 3}, {2, 3}, {3, 1}}, {{T::COOK_meat, 1}, {T::COOK_water, 0}});
  WriteRun(0, 5, 1, "100000000000000");  // sub-stage B asks for meat 1
  EXPECT_EQ(L::CheckUpgradeAlertType(3), Mode::None);

  WriteStage(5, 1, 1, "200000000000000");  // two stages ahead
  EXPECT_EQ(L::CheckUpgradeAlertType(3), Mode::Recommand);
  WriteStage(3, 1, 1, "200000000000000");  // the stage itself
  EXPECT_EQ(L::CheckUpgradeAlertType(3), Mode::Warning);

  // A station without a record is never reported.
  WriteStage(3, 1, 1, "100000000009000");
  WriteStage(5, 1, 1, "100000090000000");
  EXPECT_EQ(L::CheckUpgradeAlertType(3), Mode::None);

  // A chapter change stops the look ahead at once, whatever comes after it.
  WriteStage(4, 1, 0, "000000000");
  WriteStage(5, 1, 1, "300000000000000");
  EXPECT_EQ(L::CheckUpgradeAlertType(3), Mode::None);
  WriteStage(4, 1, 1, "100000000000000");
  EXPECT_EQ(L::CheckUpgradeAlertType(3), Mode::Recommand);

  // The sub-stage is the one the player is on for the stage itself: A for stage 4.
  Player({{0, 0}}, {{T::COOK_meat, 1}});
  WriteRun(4, 6, 0, "000000000000000");
  EXPECT_EQ(L::CheckUpgradeAlertType(4), Mode::None);
  // A missing file ends the check (logged).
  root_.Remove("TextAssets/TycoonGameData/6-1.txt");
  WriteStage(6, 0, 1, "900000000000000");
  harness_.ClearLogs();
  EXPECT_EQ(L::CheckUpgradeAlertType(4), Mode::None);
  EXPECT_EQ(CountLogs("6-1"), 1);
  // Without a profile there is nothing to advise.
  UserManager::user.reset();
  EXPECT_EQ(L::CheckUpgradeAlertType(3), Mode::None);
}

TEST_F(UpgradeAdviceTest, BadgeAtTheLastStagesChecksOnlyWhatExists) {
  Player({{0, 0}}, {{T::GARDENPARTY_cake, 0}});
  WriteStage(238, 0, 5, "000000000000");
  WriteStage(239, 0, 5, "000000000010");
  EXPECT_EQ(L::CheckUpgradeAlertType(238), Mode::Recommand);
  EXPECT_EQ(L::CheckUpgradeAlertType(239), Mode::Warning);
  EXPECT_EQ(CountLogs("241-1"), 0);
}

TEST_F(UpgradeAdviceTest, UpgradeScreenNamesTheFirstShortStationOfTheSection) {
  // Section 1: stages 20 to 39, the player on stage 25 with one medal on 20 to 24.
  std::vector<std::pair<int, int>> stages;
  for (int i = 0; i < 20; ++i) stages.push_back({i, 3});
  for (int i = 20; i < 25; ++i) stages.push_back({i, 1});
  stages.push_back({25, 0});
  Player(stages, {{T::COOK_oven, 0}, {T::COOK_water, 1}, {T::COOK_meat, 1}});
  WriteRun(20, 24, 1, "100000100000000");
  WriteRun(25, 39, 0, "100000100000000");
  EXPECT_EQ(ObjectAdvice(25), (std::vector<std::pair<T, Mode>>{{T::None, Mode::None}}));

  // The records' saved order decides between two short stations of one stage.
  WriteStage(30, 0, 1, "200000200001000");
  EXPECT_EQ(ObjectAdvice(25), (std::vector<std::pair<T, Mode>>{{T::COOK_oven, Mode::Recommand}}));
  EXPECT_EQ(ObjectAdvice(30), (std::vector<std::pair<T, Mode>>{{T::COOK_oven, Mode::Warning}}));
  // Earlier stages of the section count too, at the sub-stage the player is on for each.
  WriteStage(21, 1, 1, "100000300000000");
  EXPECT_EQ(ObjectAdvice(25), (std::vector<std::pair<T, Mode>>{{T::COOK_water, Mode::Warning}}));

  // A missing stage ends the walk: what lies beyond it is not seen.
  WriteStage(21, 1, 1, "100000100000000");
  root_.Remove("TextAssets/TycoonGameData/28-1.txt");
  EXPECT_EQ(ObjectAdvice(25), (std::vector<std::pair<T, Mode>>{{T::None, Mode::None}}));
}

}  // namespace
}  // namespace tycoon_test
