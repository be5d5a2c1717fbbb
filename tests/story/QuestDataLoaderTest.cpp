// Quest rows, their scene scripts and the rule of the quests a cleared quest opens.
#include <gtest/gtest.h>

#include "story/QuestDataLoader.h"
#include "tests/story/StoryFixture.h"

namespace story_test {
namespace {

class QuestDataLoaderTest : public StoryTest {
 protected:
  // Ten quests in five groups; quest 10's resource is missing.
  void WriteGroups() {
    WriteQuest({.number = 1, .next = {2, 3}, .group = 1});
    WriteQuest({.number = 2, .next = {4}, .group = 2});
    WriteQuest({.number = 3, .next = {}, .group = 2});
    WriteQuest({.number = 4, .next = {5}, .group = 3});
    WriteQuest({.number = 5, .next = {-1, 6, 7}, .group = 3});
    WriteQuest({.number = 6, .next = {8}, .group = 4});
    WriteQuest({.number = 7, .next = {}, .group = 4});
    WriteQuest({.number = 8, .next = {9}, .group = 5});
    WriteQuest({.number = 9, .next = {11}, .group = 5});
    WriteQuest({.number = 11, .next = {}, .group = 6});
  }
  std::vector<Json> Steps(const std::string& script, int quest = 0) {
    std::vector<Json> steps;
    QuestDataLoader::LoadQuestData(script, steps, quest);
    return steps;
  }
};

TEST_F(QuestDataLoaderTest, NextQuestsFollowOwnFieldsGroupsAndTheEndOfTheFile) {
  WriteGroups();
  NewPlayer();
  struct Case {
    int cur;
    std::vector<int> doing;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {0, {0}, {1, 2}},     // alone in its group: the group's last row with next fields is its own
      {3, {3}, {4}},        // own next fields: quest 5 is in the same group
      {3, {3, 4}, {4}},     // own next fields do not wait for the group
      {4, {4}, {5, 6}},     // field 4 "-1": the group rule, here the group's exit
      {4, {3, 4}, {}},      // field 4 "-1" and another doing quest of the group: nothing yet
      {1, {1, 2}, {}},      // group of two, first cleared ...
      {2, {2}, {3}},        // ... second opens the exit from the group's last row with next fields
      {2, {1, 2}, {}},      // the other order
      {1, {1}, {3}},
      {5, {5}, {7}},        // next field leads to a later group
      {6, {6}, {7}},        // a row without next fields takes the exit of an earlier row
      {7, {7}, {8}},        // own next fields into its own group
      {8, {8}, {10}},       // the forward walk meets a missing resource: own next fields
      {9, {}, {}},          // missing quest
      {-1, {}, {}},
  };
  for (const Case& c : cases) {
    UserManager::user->DoingQuestIndexes = c.doing;
    EXPECT_EQ(QuestDataLoader::NextQuestList(c.cur), c.expected) << "quest index " << c.cur;
  }
}

TEST_F(QuestDataLoaderTest, TheLastGroupOfTheFileOpensItsOwnNextFields) {
  WriteQuest({.number = 1, .next = {2}, .group = 1});
  WriteQuest({.number = 2, .next = {}, .group = 1});
  WriteQuest({.number = 3, .next = {5, 6}, .group = 2});
  NewPlayer().DoingQuestIndexes = {2};
  EXPECT_EQ(QuestDataLoader::NextQuestList(2), (std::vector<int>{4, 5}));
  // Without a profile no other quest is doing.
  UserManager::user.reset();
  EXPECT_EQ(QuestDataLoader::NextQuestList(1), (std::vector<int>{1}));
}

TEST_F(QuestDataLoaderTest, NextFieldsBelowOneOpenNoQuest) {
  WriteQuestText(1, "1|T|1|1|-2147483648|0|-7|3|-1|0|{}|0|0|0|1\n");
  EXPECT_EQ(QuestDataLoader::OwnNextQuests(*QuestDataLoader::LoadData(0)), (std::vector<int>{2}));
  NewPlayer().DoingQuestIndexes = {0};
  EXPECT_EQ(QuestDataLoader::NextQuestList(0), (std::vector<int>{2}));
}

TEST_F(QuestDataLoaderTest, RowsAreReadWithFifteenFieldsAndBrokenNumbersAsEmptyWithOneWarning) {
  WriteQuestText(1, "1|Title|3|2|2|-1|-1|-1|7|0|{}|0|1|0|4\r\n");
  const auto row = QuestDataLoader::LoadData(0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->size(), 15u);
  EXPECT_EQ((*row)[2], "3");
  EXPECT_EQ(QuestDataLoader::FieldNumber(*row, 14), 4);
  EXPECT_EQ(QuestDataLoader::FieldNumber(*row, 1), 0);  // the title is no number
  EXPECT_EQ(QuestDataLoader::FieldNumber({}, 8), -1);
  EXPECT_FALSE(harness_.Logged("Quest 1:"));

  WriteQuestText(2, "2|Title|x|1|3|-1|-1|-1|pet|0|{}\n");
  const auto shortRow = QuestDataLoader::LoadData(1);
  ASSERT_TRUE(shortRow);
  EXPECT_EQ(shortRow->size(), 15u);
  EXPECT_EQ((*shortRow)[2], "0");
  EXPECT_EQ((*shortRow)[8], "-1");
  EXPECT_EQ((*shortRow)[10], "{}");
  EXPECT_EQ((*shortRow)[14], "0");
  int warnings = 0;
  for (const auto& line : harness_.Logs())
    if (line.text.find("Quest 2:") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);

  EXPECT_FALSE(QuestDataLoader::LoadData(-1));
  EXPECT_FALSE(QuestDataLoader::LoadData(40));
}

TEST_F(QuestDataLoaderTest, ScriptStepsComeInOrderOfTheirNumbers) {
  const Json a = Talk(1, "A"), b = Talk(2, "B"), c = Talk(3, "C");
  auto scripts = [](const std::vector<Json>& steps) {
    std::vector<std::string> lines;
    for (const Json& step : steps) lines.push_back(engine::json::GetString(step, "script", "{}"));
    return lines;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(scripts(Steps(Script({{2, c}, {0, a}, {1, b}}))), (Lines{"A", "B", "C"}));
  EXPECT_EQ(scripts(Steps(Script({{std::nullopt, a}, {std::nullopt, b}}))), (Lines{"A", "B"}));
  EXPECT_EQ(scripts(Steps(Script({{1.0000001, b}, {-0.2, a}}))), (Lines{"A", "B"}));
  // A "data" text that is no object gives an empty step.
  EXPECT_EQ(scripts(Steps(Script({{0, a}, {1, Json("[1, 2]")}}))), (Lines{"A", "{}"}));
  EXPECT_TRUE(Steps("not json").empty());
  EXPECT_TRUE(Steps("[1]").empty());
  EXPECT_TRUE(Steps(R"({"data_list": []})").empty());
  EXPECT_TRUE(Steps(R"({"other": 1})").empty());
}

TEST_F(QuestDataLoaderTest, MalformedOrderNumbersEndTheStepsAtTheFirstMissingNumber) {
  const Json a = Talk(1, "A"), b = Talk(2, "B"), c = Talk(3, "C");
  struct Case {
    std::string script;
    std::size_t kept;
  };
  const std::vector<Case> cases = {
      {Script({{0, a}, {2, b}, {3, c}}), 1},  // a gap
      {Script({{0, a}, {0, b}, {1, c}}), 2},  // a repeat: the first envelope of a number counts
      {Script({{0, a}, {1, b}, {9, c}}), 2},  // out of range
      {Script({{1, a}, {2, b}}), 0},
  };
  for (const Case& c : cases) {
    harness_.ClearLogs();
    EXPECT_EQ(Steps(c.script, 6).size(), c.kept) << c.script;
    EXPECT_TRUE(harness_.Logged("Quest 7:")) << c.script;
  }
  EXPECT_EQ(engine::json::GetString(Steps(Script({{0, a}, {0, b}, {1, c}}))[0], "script"), "A");
}

TEST_F(QuestDataLoaderTest, PetActionsMoveByForceUnlessTheScriptSaysOtherwiseAndNumbersRound) {
  const auto steps = Steps(Script({{0, Json{{"type", 2}, {"species", 3}}},
                                   {1, Json{{"type", 2}, {"forceMove", 0}}},
                                   {2, Json{{"type", 1}, {"start_x", 4.6}, {"moveSecond", 1.5}}}}));
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(QuestDataLoader::StepInt(steps[0], "forceMove"), 1);
  EXPECT_EQ(QuestDataLoader::StepInt(steps[1], "forceMove"), 0);
  EXPECT_FALSE(engine::json::Has(steps[2], "forceMove"));
  EXPECT_EQ(QuestDataLoader::StepInt(steps[2], "start_x"), 5);
  EXPECT_DOUBLE_EQ(engine::json::GetDouble(steps[2], "moveSecond"), 1.5);
  EXPECT_EQ(QuestDataLoader::StepInt(steps[2], "missing", -3), -3);
  EXPECT_FALSE(QuestDataLoader::ConvertToQuestData("3"));
  EXPECT_TRUE(QuestDataLoader::ConvertToQuestData(R"({"type": 6})"));
}

}  // namespace
}  // namespace story_test
