// The operators' charts through the local service: every path answers exactly once, and the
// live-ops event comes down with each login.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Json.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/common/CallScript.h"
#include "tests/backend/CloudSaveFixture.h"
#include "tests/backend/LoginFixture.h"

namespace {

using sdk::BackendCall;
using sdk::ScriptedOutcome;

class ChartsTest : public ::testing::Test, public test::LoginFixture {
 protected:
  // The loading order matters: LiveOpsEvent, loaded second, becomes file 2, and the duplicate-name
  // case asks for that id.
  void LoadCharts() {
    service().LoadChart("Event", engine::Json::array({{{"type", "4"}, {"val", "0.3"}}}));
    service().LoadChart("LiveOpsEvent", engine::Json::array({{{"start", "2026122800"}, {"end", "2027010200"},
                                                              {"day1", "1-1|1-2+1|0|100"}}}));
  }
  // Asks for a chart and runs until the service has nothing pending; every answer it gave.
  std::vector<engine::Json> Ask(const std::string& name) {
    // The callback holds a reference to this local, so every answer has to arrive within the 0.2 s
    // run below. Collecting them in a list lets a caller notice a second answer as well as a
    // missing one.
    std::vector<engine::Json> answers;
    manager->GetChart(name, [&answers](const engine::Json& rows) { answers.push_back(rows); });
    game.RunFor(0.2);
    return answers;
  }
};

TEST_F(ChartsTest, EveryPathAnswersOnce) {
  LoadCharts();
  Start();
  ASSERT_TRUE(Settle());
  // `script` prepares the service just before the request, and `rows` tells whether the answer
  // should be an array of rows or something else.
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string chart;
    bool rows;
  };
  // GetChart first fetches the chart list, finds the name there, then fetches the contents of the
  // selected file. The cases break each stage in turn: a name that is absent or differs only in
  // case, a refused call, and an answer of the wrong shape. All of them must still end in a single
  // answer.
  const Case cases[] = {
      {"found", [] {}, "Event", true},
      {"another chart", [] {}, "LiveOpsEvent", true},
      {"case differs", [] {}, "event", false},
      {"absent", [] {}, "Mission", false},
      {"list refused", [this] { client().Script().Push(BackendCall::ChartList, ScriptedOutcome::ErrorStatus("500")); },
       "Event", false},
      {"contents refused",
       [this] { client().Script().Push(BackendCall::ChartContents, ScriptedOutcome::ErrorStatus("404")); }, "Event",
       false},
      {"list without rows", [this] { client().Script().Push(BackendCall::ChartList, ScriptedOutcome::Empty()); },
       "Event", false},
      {"contents without rows",
       [this] { client().Script().Push(BackendCall::ChartContents, ScriptedOutcome::Answer("{\"rows\": 5}")); },
       "Event", false},
      {"row without its typed id",
       [this] {
         // The name matches, but the id is a bare 3 and not the typed form {"N": "3"}, so no file
         // can be chosen from this row.
         client().Script().Push(BackendCall::ChartList,
                                ScriptedOutcome::Answer(R"({"rows": [{"chartName": {"S": "Event"}, "selectedChartFileId": 3}]})"));
       },
       "Event", false},
  };
  for (const Case& c : cases) {
    // Pushed right before its own request, because a scripted outcome goes to the next call of its
    // kind and would otherwise reach another case.
    c.script();
    const auto answers = Ask(c.chart);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    EXPECT_EQ(answers[0].is_array(), c.rows) << c.name;
  }
  // A listed name twice: the first row's file.
  const std::string list = R"({"rows": [{"chartName": {"S": "Event"}, "selectedChartFileId": {"N": "2"}},
                                        {"chartName": {"S": "Event"}, "selectedChartFileId": {"N": "1"}}]})";
  // Both rows say Event, but the first points to file 2. Rows with a "start" field therefore prove
  // that the first row won, since the real Event chart has no such field.
  client().Script().Push(BackendCall::ChartList, ScriptedOutcome::Answer(list));
  game.ClearLogs();
  const auto answers = Ask("Event");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(engine::json::TypedString(answers[0].at(0), "start"), "2026122800") << "file 2 holds the live-ops rows";
  EXPECT_TRUE(game.Logged("GetChart3 : 2"));
}

TEST_F(ChartsTest, OfflineAnswersNullBeforeReturningAndDebugLinesFollowTheSwitch) {
  LoadCharts();
  Start();
  ASSERT_TRUE(Settle());
  // The switch silences only the trace lines; the request itself must still be answered once.
  manager->ShowLog = false;
  game.ClearLogs();
  ASSERT_EQ(Ask("Event").size(), 1u);
  EXPECT_FALSE(game.Logged("GetChart1 : "));
  // The session is already running here, so reachability alone causes the null answer. No step
  // follows the call, so the callback has to run inside GetChart.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  int answers = 0;
  bool null = false;
  manager->GetChart("Event", [&](const engine::Json& rows) { ++answers, null = rows.is_null(); });
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(null);
}

TEST_F(ChartsTest, NotStartedAnswersNullAtOnce) {
  int answers = 0;
  // Adds 1 for a null answer and 0 for any other, so a total of 1 means exactly one null arrived.
  manager->GetChart("Event", [&](const engine::Json& rows) { answers += rows.is_null(); });
  EXPECT_EQ(answers, 1);
}

TEST_F(ChartsTest, LiveOpsEventComesDownWithTheDeviceLoginAndBadAnswersKeepIt) {
  LoadCharts();
  Start();
  ASSERT_TRUE(Settle());
  // The event chart is requested as part of the login and needs its own list and contents answers,
  // hence the extra time.
  game.RunFor(0.2);
  ASSERT_TRUE(manager->liveOpsData.has_value());
  // The chart writes times as year, month, day and hour: "2026122800" is 28 December 2026 at
  // 00:00.
  EXPECT_EQ(manager->liveOpsData->StartDate, engine::DateTime(2026, 12, 28, 0, 0, 0));
  EXPECT_EQ(manager->liveOpsData->EndDate, engine::DateTime(2027, 1, 2, 0, 0, 0));
  // Days are counted from zero, so index 0 reads day1. The row has no fifth day, and index 4 gives
  // 0 instead of failing.
  EXPECT_EQ(manager->liveOpsData->GetDayOfLevelCount(0), 2);
  EXPECT_EQ(manager->liveOpsData->GetDayOfLevelCount(4), 0);
  EXPECT_TRUE(manager->liveOpsData->IsThisTimeInEventPeriod(engine::DateTime(2027, 1, 1, 23, 0, 0)));
  // The end is exclusive: 23:00 on 1 January is still inside, midnight on the 2nd is not.
  EXPECT_FALSE(manager->liveOpsData->IsThisTimeInEventPeriod(engine::DateTime(2027, 1, 2, 0, 0, 0)));

  const DateOfLiveOpsInformation kept = manager->liveOpsData->Day1;
  // Three ways to be unusable: no row, a start too short to hold a date and hour, and valid dates
  // with an incomplete day1.
  for (const char* rows : {"[]", R"([{"start": "2027", "end": "2027010200"}])",
                           R"([{"start": "2027010100", "end": "2027010600", "day1": "1-1"}])"}) {
    service().LoadChart("LiveOpsEvent", *engine::json::Parse(rows));
    manager->DownloadLiveOpsData();
    game.RunFor(0.2);
    ASSERT_TRUE(manager->liveOpsData.has_value()) << rows;
    // Having a value would also be true after an overwrite, so the first day is compared with the
    // copy taken before the bad answers.
    EXPECT_EQ(manager->liveOpsData->Day1, kept) << rows;
  }
}

TEST_F(ChartsTest, ServerVariablesAndStageDataKeepTheBuiltInValues) {
  LoadCharts();
  Start();
  ASSERT_TRUE(Settle());
  // None of the loaded charts carries these variables, so the last argument comes back unchanged
  // as the fallback.
  EXPECT_EQ(BackendManager::GetVariable(ChartVariableType::ProductPrice, "charge_energy", 100), 100);
  EXPECT_EQ(BackendManager::GetVariable(ChartVariableType::Reward, "capture", "rewards", 10), 10);
  EXPECT_TRUE(manager->levelDesignInfos.empty());
  // A stage that is not listed gives an empty string, or no value for the full sheet, so callers
  // have to handle both.
  EXPECT_EQ(manager->GetLevelDesign("1-1"), "");
  EXPECT_EQ(manager->GetUpgradeInfo("1-1"), "");
  EXPECT_FALSE(manager->GetFullSheetInfo("1-1").has_value());
  // A row the list would carry is found by its exact name, the first of two.
  manager->levelDesignInfos = {{"2-1", "a", "b"}, {"2-1", "c", "d"}};
  EXPECT_EQ(manager->GetLevelDesign("2-1"), "a");
  // The pair holds the second and third fields of the matching row; GetLevelDesign returns just
  // the first of these two.
  EXPECT_EQ(manager->GetFullSheetInfo("2-1"), (std::array<std::string, 2>{"a", "b"}));
}

class ChartsSocialTest : public ::testing::Test, public test::CloudSaveFixture {};

TEST_F(ChartsSocialTest, SocialLoginDownloadsTheEventAgain) {
  // Clears whatever the earlier device login brought, so a value found later can only come from
  // the social login.
  manager->liveOpsData.reset();
  // A row with dates and no day columns is still accepted as an event.
  service().LoadChart("LiveOpsEvent", engine::Json::array({{{"start", "2026122800"}, {"end", "2027010200"}}}));
  ASSERT_TRUE(SignIn());
  game.RunFor(0.2);
  EXPECT_TRUE(manager->liveOpsData.has_value());
}

}  // namespace
