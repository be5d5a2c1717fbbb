// The story check on the shipped story and on it with one thing broken at a time.
#ifdef QUILLBIT_DEV_TOOLS
#include "tools/story/QuestValidate.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "tests/support/GameHarness.h"

namespace {

std::string QuestPath(int number) { return "TextAssets/QuestData/" + std::to_string(number); }

// Breaks the story through texts set in engine::Resources, leaving the files on disk alone. Each
// TEST_F gets a new fixture, but the cases inside one test share theirs and must clear their own
// edits.
class QuestValidateTest : public ::testing::Test {
 public:
  // A quest without a text gives an empty string, which Edit then reports as unchanged when a
  // pattern finds nothing in it.
  std::string Quest(int number) const { return engine::Resources::LoadText(QuestPath(number)).value_or(""); }
  // The shipped row of a quest with its text passed through `edit`, read in its place.
  void Edit(int number, const std::function<std::string(std::string)>& edit) {
    const std::string before = Quest(number);
    const std::string after = edit(before);
    // Catches a pattern that no longer matches after the story was rewritten; otherwise the case
    // would fail later as if the check had missed a rule.
    ASSERT_NE(before, after) << "the edit of quest " << number << " changed nothing";
    engine::Resources::SetText(QuestPath(number), after);
  }
  // Fields are split by bars and counted from 0: setting field 1 of "a|b|c" to "x" skips one bar,
  // finds the next, and gives "a|x|c". For the last field everything to the end of the text is
  // replaced, a final newline included. The field must exist, since a bar that is not found sends
  // the search back to the start of the row.
  void SetField(int number, int field, const std::string& value) {
    Edit(number, [&](std::string text) {
      std::size_t from = 0;
      for (int f = 0; f < field; ++f) from = text.find('|', from) + 1;
      const std::size_t to = text.find('|', from);
      return text.substr(0, from) + value + (to == std::string::npos ? std::string() : text.substr(to));
    });
  }
  // Changes the first match only, to keep the break in one place. The steps' JSON sits inside a
  // string of the row, so patterns for it match a backslash before each quote. In `with` a
  // backslash is literal, but a dollar sign has a meaning of its own.
  void Replace(int number, const std::string& pattern, const std::string& with) {
    Edit(number, [&](const std::string& text) {
      return std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
    });
  }
  // Uses a new QuestValidate for each call, so it reports on the texts as they are now. The
  // "where: rule: detail" form is what the expected strings are written against.
  std::vector<std::string> Lines() {
    QuestValidate check;
    check.Run();
    std::vector<std::string> lines;
    for (const auto& f : check.Findings()) lines.push_back(f.where + ": " + f.rule + ": " + f.detail);
    return lines;
  }
  // Matches any part of a line, so an expected string can stop after the rule's name, as "quest
  // 40: cost" does.
  static bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }

  test::GameHarness game_;
};

TEST_F(QuestValidateTest, TheShippedStoryHasNoFindings) {
  QuestValidate check;
  check.Run();
  // On failure the check runs a second time, only to print what it found.
  EXPECT_TRUE(check.Findings().empty()) << Joined(Lines());
  // The first 11 characters are exactly "168 quests,". This keeps the test from passing on a check
  // that read no quests and so found nothing wrong.
  EXPECT_EQ(check.Summary().substr(0, 11), "168 quests,");
}

// Each case breaks the shipped story in one place; the check names the rule at that place.
TEST_F(QuestValidateTest, EachBrokenRuleIsFoundWhereItIsBroken) {
  // All expected lines must appear, but further ones are allowed, because one break can trip
  // several rules: a wrong link between quests also changes the order of play.
  struct Case {
    const char* name;
    std::function<void(QuestValidateTest&)> breakIt;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a row one field short", [](QuestValidateTest& t) { t.Replace(12, R"(\|[0-9]+\n?$)", ""); },
       {"quest 12: row.fields"}},
      {"order numbers with a gap", [](QuestValidateTest& t) { t.Replace(30, R"(\{"i":2,)", R"({"i":9,)"); },
       {"quest 30: script.order"}},
      {"a cost above three", [](QuestValidateTest& t) { t.SetField(40, 2, "5"); }, {"quest 40: cost"}},
      {"a quest bringing the starter", [](QuestValidateTest& t) { t.SetField(9, 8, "0"); }, {"quest 9: pet"}},
      {"a skin quest without its choice",
       [](QuestValidateTest& t) { t.Replace(20, R"(\{\\"type\\":5\})", R"({\"type\":6,\"script\":\"Quest_020_00\"})"); },
       {"quest 20: script.skin: unlocks a furniture type"}},
      {"a skin choice elsewhere, before any reveal",
       [](QuestValidateTest& t) { t.Replace(24, R"(\{\\"type\\":0,)", R"({\"type\":5,)"); },
       {"quest 24: script.skin: step 0: a skin choice before any reveal", "quest 24: script.skin: step 0: a skin choice in a quest"}},
      {"quest furniture whose quest reveals nothing",
       [](QuestValidateTest& t) { t.Replace(3, R"(\{\\"type\\":3\})", R"({\"type\":6,\"script\":\"Quest_003_00\"})"); },
       {"quest 3: furniture.entry: has quest furniture but no reveal step"}},
      {"a cat sent to the dogs' toy", [](QuestValidateTest& t) { t.Replace(2, R"(\\"pet\\":0)", R"(\"pet\":6)"); },
       {"quest 2: interaction.point: step 4: pet kind 6 may not use", "quest 2: pet.owned: step 4: pet kind 6"}},
      {"a forced interaction without a point", [](QuestValidateTest& t) {
         t.Replace(9, R"(\{\\"type\\":0,\\"character\\":2)", R"({\"type\":4,\"pet\":0,\"character\":2)"); },
       {"quest 9: interaction.point: step 0: no interaction point"}},
      {"a pet put on a wall", [](QuestValidateTest& t) {
         // Only the first start node in the row moves to (0, 0), which is why a single step is
         // named. The next case does the same with an end node.
         t.Replace(2, R"(\\"start_x\\":[0-9]+,\\"start_y\\":[0-9]+)", R"(\"start_x\":0,\"start_y\":0)"); },
       {"quest 2: node.walkable: step 3: start node (0, 0)"}},
      {"a pet walking in the garden before it opens", [](QuestValidateTest& t) {
         t.Replace(2, R"(\\"end_x\\":[0-9]+,\\"end_y\\":[0-9]+)", R"(\"end_x\":10,\"end_y\":10)"); },
       {"quest 2: node.area: step 3: end node (10, 10)"}},
      {"a camera off the grid", [](QuestValidateTest& t) { t.Replace(3, R"(\\"end_x\\":[0-9]+)", R"(\"end_x\":46)"); },
       {"quest 3: node.grid"}},
      {"a chapter opener that opens nothing", [](QuestValidateTest& t) { t.SetField(23, 12, "0"); },
       {"quest 23: chapter.open", "quest 23: area.lock: a locked area opens with a quest that opens no chapter"}},
      {"a line whose key no language has", [](QuestValidateTest& t) { t.Replace(50, "Quest_050_00", "Quest_050_99"); },
       {"Korean: text.missing: \"Quest_050_99\"", "Chinese_T: text.missing: \"Quest_050_99\""}},
      {"quest 5 arming quest 6 first", [](QuestValidateTest& t) {
         // Two edits of one quest build on each other: the second reads the row the first has set.
         t.SetField(5, 4, "6");
         t.SetField(5, 5, "7");
       },
       {"quest 5: timed"}},
      {"a fan member that opens its neighbour again", [](QuestValidateTest& t) { t.SetField(12, 4, "13"); },
       {"play (file order): play.twice: quest 12 opens quest 13, reached already"}},
      {"a quest nothing opens", [](QuestValidateTest& t) { t.SetField(11, 5, "-1"); },
       {"play (file order): play.unreached: quest 13 is never opened", "play (groups reversed): play.unreached: quest 13"}},
      {"more quests open than card slots", [](QuestValidateTest& t) { t.SetField(17, 7, "21"); },
       {"play.slots: 4 quests open after quest 17"}},
      {"a wait on a quest that opens nothing yet", [](QuestValidateTest& t) { t.SetField(12, 9, "2"); },
       {"play (file order): play.wait: quest 12 waits", "quest 12: wait: a wait on a quest that opens none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed assertion inside the edit returns only from Edit, so the loop goes on and the trace
    // names the case.
    c.breakIt(*this);
    const auto lines = Lines();
    for (const std::string& part : c.expected) EXPECT_TRUE(Contains(lines, part)) << part << "\n" << Joined(lines);
    // Clears every quest's text, since a case does not say which one it changed. Without this the
    // breaks would add up: quest 12, left a field short by the first case, would still be short in
    // the later cases that set its fields. The upper bound must follow the number of quests.
    for (int number = 1; number <= 168; ++number) engine::Resources::RemoveText(QuestPath(number));
  }
}

TEST_F(QuestValidateTest, AKeyInTwoFilesOfALanguageAndAStoryKeyMissingFromOneLanguageAreFound) {
  const std::string english = engine::Resources::LoadText("TextAssets/Languages/English").value_or("");
  // Repeats a key that English_Title already holds, so the two files of one language clash. The
  // added line is a line of its own only if the file ends with a newline.
  engine::Resources::SetText("TextAssets/Languages/English", english + "Quest_Title_001 = Also here\n");
  const std::string korean = engine::Resources::LoadText("TextAssets/Languages/Story/Korean_Sequence").value_or("");
  // Gives a new key to Korean alone; English then stands for the languages that lack it.
  engine::Resources::SetText("TextAssets/Languages/Story/Korean_Sequence", korean + "UI_MainStory99 = 한 언어에만\n");
  const auto lines = Lines();
  EXPECT_TRUE(Contains(lines, "English: text.twice: \"Quest_Title_001\" is in TextAssets/Languages/English and "
                              "TextAssets/Languages/Story/English_Title"))
      << Joined(lines);
  EXPECT_TRUE(Contains(lines, "English: text.missing: \"UI_MainStory99\" is in another language only")) << Joined(lines);
  // The language that has the key must not be reported as missing it.
  EXPECT_FALSE(Contains(lines, "Korean: text.missing: \"UI_MainStory99\""));
}

}  // namespace
#endif
