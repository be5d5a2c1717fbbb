// The stage bot: a played stage's record plays back to the same end, records from outside are read
// with care, the balance rules find what they should, the rows cross between processes whole and the
// chart draws its points.
#ifdef QUILLBIT_DEV_TOOLS
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/StageRun.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"
#include "tools/tycoon_bot/BalanceRules.h"
#include "tools/tycoon_bot/BotAll.h"
#include "tools/tycoon_bot/BotChart.h"
#include "tools/tycoon_bot/TycoonBot.h"
#include "tycoon/TycoonGameManager.h"

namespace {

using tycoon_bot::BalanceRules;
using tycoon_bot::BotRow;

TEST(TycoonBotReplay, ARecordedFirstStageReplaysToTheSameScoreGoldAndEndFrame) {
  app::StageReplay record;
  const BotRow row = tycoon_bot::PlayStage(0, 0, tycoon_bot::StageSeed(0, 0), &record);
  ASSERT_TRUE(row.cleared) << tycoon_bot::Line(row);
  ASSERT_GT(record.touches.size(), 10u);
  EXPECT_EQ(record.endFrame, row.frames);
  EXPECT_GT(row.score, 0);

  // Through the file's text, as the program reads it.
  std::string error;
  const auto read = app::StageReplay::Parse(record.Text(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->touches, record.touches) << "touch points survive the text exactly";

  // The game's own playback compares the frame it ends on, cleared or not, the score and the gold.
  EXPECT_EQ(app::PlayReplay(*read, false), 0);
  app::StageReplay changed = *read;
  ++changed.gold;
  EXPECT_EQ(app::PlayReplay(changed, false), 1) << "a record whose gold differs is not the same end";

  // The touches are what made the score: without them the same seed ends elsewhere.
  app::StageReplay untouched = *read;
  untouched.touches.clear();
  EXPECT_EQ(app::PlayReplay(untouched, false), 1);
}

TEST(TycoonBotReplay, RecordsThatAreNotTheBotsAreRefusedWithTheirLine) {
  const std::string head = "quillbit-stage-replay 1\nstage 3-2\nseed 9\nend 600 cleared 1 score 40 gold 40\n";
  std::string error;
  const auto good = app::StageReplay::Parse(head + "touch 5 began 10.5 20\ntouch 6 ended 10.5 20\n", error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->stageIndex, 2);
  EXPECT_EQ(good->subIndex, 1);
  EXPECT_EQ(good->seed, 9u);
  EXPECT_EQ(good->touches.size(), 2u);

  struct Case {
    std::string text;
    const char* said;
  };
  for (const Case& c : {Case{"", "empty"}, Case{"replay\nstage 1-1\n", "line 1"},
                        Case{"quillbit-stage-replay 1\nstage 241-1\nseed 1\nend 1 cleared 0 score 0 gold 0\n", "line 2"},
                        Case{"quillbit-stage-replay 1\nstage 1-1\nseed -4\n", "line 3"},
                        Case{"quillbit-stage-replay 1\nstage 1-1\nseed 1\n", "its end"},
                        Case{head + "touch 9 began 1 1\ntouch 8 ended 1 1\n", "line 6"},
                        Case{head + "touch 9 pressed 1 1\n", "line 5"}, Case{head + "touch 9 began 1 nan\n", "line 5"},
                        Case{head + "touch 9 began 1 1 1\n", "line 5"}, Case{head + "wipe all\n", "line 5"},
                        Case{head + "touch 99999999999 began 1 1\n", "line 5"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(app::StageReplay::Parse(c.text, error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
}

BotRow Row(int stage, int sub, double margin, bool cleared = true, bool bonus = false) {
  BotRow row;
  row.stageIndex = stage;
  row.subIndex = sub;
  row.chapter = 1;
  row.limit = 100;
  row.margin = margin;
  row.leftAtGoal = static_cast<int>(margin * 100);
  row.cleared = cleared;
  row.why = cleared ? "" : "Leave";
  row.bonus = bonus;
  return row;
}

TEST(TycoonBotBalance, EachRuleFindsItsStagesAndOnlyThose) {
  const std::vector<BotRow> rows = {
      // Section 0: 1-1 to 3-x.
      Row(0, 0, 0.50), Row(0, 1, 0.40), Row(0, 2, 0.55),  // 1-3 is easier than its A
      Row(1, 0, 0.56), Row(1, 1, 0.30, false), Row(1, 2, 0.80, true, true),  // 2-1 within the slack; 2-2 failed; a bonus C
      Row(2, 0, 0.70), Row(2, 1, 0.03), Row(2, 2, 0.61),  // 3-1 rises too much; 3-2 won by a hair; 3-3 too easy
      // 21-1 opens a new section: no rise against 20-1, though far easier.
      Row(19, 0, 0.10), Row(20, 0, 0.58),
      // A failed A is compared with nothing.
      Row(40, 0, 0.2, false), Row(40, 1, 0.3), Row(41, 0, 0.5),
  };
  std::vector<std::string> lines;
  for (const auto& finding : BalanceRules::Check(rows)) lines.push_back(finding.stage + " " + finding.rule);
  const std::vector<std::string> expected = {"1-3 medal", "2-2 cleared", "3-1 margin", "3-1 rise", "3-2 margin",
                                             "3-3 margin", "41-1 cleared"};
  EXPECT_EQ(lines, expected);
}

TEST(TycoonBotReport, RowsCrossBetweenProcessesWhole) {
  BotRow row = Row(11, 1, 0.3333, false);
  row.chapter = 3;
  row.tutorial = 7;
  row.hard = true;
  row.limitKind = 1;
  row.goalKind = 2;
  row.goal = 14;
  row.score = 9;
  row.gold = 210;
  row.arrived = 12;
  row.lost = 3;
  row.frames = 5400;
  row.wallSeconds = 0.25;
  std::string error;
  const auto read = tycoon_bot::ReadCsv(tycoon_bot::CsvHeader() + "\n" + tycoon_bot::CsvLine(row) + "\n", error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(tycoon_bot::CsvLine(read->front()), tycoon_bot::CsvLine(row));
  EXPECT_EQ(read->front().why, "Leave");
  // A child that died mid-line leaves half a row.
  const std::string line = tycoon_bot::CsvLine(row);
  EXPECT_FALSE(tycoon_bot::ReadCsv(line.substr(0, line.size() / 2), error));
}

TEST(TycoonBotReport, TheSampleHoldsTheTutorialsTheSectionEdgesAndTheFlaggedStages) {
  const auto sample = tycoon_bot::BotAll::Sample({"7-2", "1-1", "not-a-stage"});
  auto has = [&](int stage, int sub) {
    return std::find(sample.begin(), sample.end(), std::make_pair(stage, sub)) != sample.end();
  };
  for (int stage = 0; stage < 240; ++stage) {
    if (TycoonGameManager::FirstPlayTutorial(stage) >= 0) {
      EXPECT_TRUE(has(stage, 0)) << stage;
    }
    if (stage % 20 == 0 || stage % 20 == 19) {
      for (int sub = 0; sub < 3; ++sub) EXPECT_TRUE(has(stage, sub)) << stage;
    }
  }
  EXPECT_TRUE(has(6, 1));
  EXPECT_FALSE(has(8, 1));
  EXPECT_TRUE(std::is_sorted(sample.begin(), sample.end()));
  EXPECT_EQ(std::adjacent_find(sample.begin(), sample.end()), sample.end()) << "each stage once";
}

TEST(TycoonBotReport, ChildProcessesPlayTheListAndTheirRowsComeBackInStageOrder) {
  testing_support::TempFolder folder;
  // A replay left by an earlier run must not read as this one's.
  std::ofstream(folder.Path() / "replay-9-9.txt") << "old";
  std::string error;
  const auto rows = tycoon_bot::BotAll::Play({{1, 0}, {0, 1}, {0, 0}}, folder.Path().string(), 2, error);
  ASSERT_TRUE(rows) << error;
  std::vector<std::string> names;
  for (const BotRow& row : *rows) {
    names.push_back(row.Name());
    EXPECT_TRUE(row.cleared) << tycoon_bot::Line(row);
    EXPECT_GT(row.frames, 0);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"1-1", "1-2", "2-1"}));
  // Cleared stages leave no replay, and the children's row files are gone.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(TycoonBotReport, TheChartDrawsEachStageInItsColour) {
  testing_support::TempFolder folder;
  const std::string path = (folder.Path() / "report.png").string();
  std::vector<BotRow> rows = {Row(0, 0, 0.5), Row(0, 1, 0.3), Row(1, 0, 0.2, false)};
  std::string error;
  ASSERT_TRUE(tycoon_bot::BotChart::Write(rows, path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto image = engine::Texture2D::DecodePNG(bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width(), tycoon_bot::BotChart::kWidth);
  auto count = [&](std::uint32_t packed) {
    int n = 0;
    for (int i = 0; i < image->width() * image->height(); ++i) n += image->data()[i] == packed ? 1 : 0;
    return n;
  };
  // A blue, B green, not cleared red: each a square of 7 or 9 pixels a side.
  EXPECT_GE(count(engine::Texture2D::Pack({0.16f, 0.42f, 0.80f})), 40);
  EXPECT_GE(count(engine::Texture2D::Pack({0.20f, 0.62f, 0.30f})), 40);
  EXPECT_GE(count(engine::Texture2D::Pack({0.85f, 0.10f, 0.10f})), 70);
}

}  // namespace
#endif
