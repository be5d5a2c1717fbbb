/*
 * Checks how command line arguments become options, mostly through tables of arguments and
 * expected results. A non-empty error in the parsed result marks a refusal, and the fields are
 * compared only for accepted lines. Options meant for developer builds are tested in both builds:
 * with QUILLBIT_DEV_TOOLS they must parse and appear in the usage text, without it they must be
 * refused and stay out of it.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsTheOptionsAndRefusesBadOnes) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
    double seconds;  // -1: not given
    std::string dataDir;
    bool error;
  };
  const Case cases[] = {
      {{"--headless", "--seconds", "5"}, true, 5, "", false},
      {{"--verbose", "--headless"}, true, -1, "", false},
      {{"--data-dir", "/tmp/q"}, false, -1, "/tmp/q", false},
      {{"--backend", "https://play.example.com", "--backend-ca"}, false, -1, "", true},
      {{"--seconds"}, false, -1, "", true},
      {{"--seconds", "soon"}, false, -1, "", true},
      {{"--seconds", "-3"}, false, -1, "", true},
      {{"--fly"}, false, -1, "", true},
  };
  for (const auto& c : cases) {
    const auto line = app::CommandLine::Parse(c.args);
    EXPECT_EQ(!line.error.empty(), c.error) << c.args.front();
    if (c.error) continue;
    EXPECT_EQ(line.headless, c.headless);
    // Looks at the first argument alone, so a row that uses --verbose must put it first.
    EXPECT_EQ(line.verbose, c.args.front() == "--verbose");
    // -1 can stand for "not given" because negative seconds are refused, as the \"-3\" row shows.
    EXPECT_EQ(line.seconds.value_or(-1), c.seconds);
    if (!c.dataDir.empty()) {
      EXPECT_EQ(line.dataDir, c.dataDir);
    }
    // Holds for rows without --data-dir too: the parser must then supply a folder of its own.
    EXPECT_FALSE(line.dataDir.empty());
  }
}

// The two options may come in either order, and the time is 0 when left out. \"nan\" has its own
// row because common number parsers accept it as a number.
TEST(CommandLine, ScreenshotTakesAFileAndAGameTime) {
  struct Case {
    std::vector<std::string> args;
    std::string screenshot;
    double at;
    bool error;
  };
  const Case cases[] = {
      {{"--screenshot", "out.png", "--at", "4"}, "out.png", 4, false},
      {{"--at", "2.5", "--screenshot", "a.png"}, "a.png", 2.5, false},
      {{"--screenshot", "first.png"}, "first.png", 0, false},
      {{"--screenshot"}, "", 0, true},
      {{"--at", "4"}, "", 0, true},  // a time without a file
      {{"--screenshot", "x.png", "--at", "later"}, "", 0, true},
      {{"--screenshot", "x.png", "--at", "nan"}, "", 0, true},
  };
  for (const auto& c : cases) {
    const auto line = app::CommandLine::Parse(c.args);
    EXPECT_EQ(!line.error.empty(), c.error) << c.args.front() << " " << line.error;
    if (c.error) continue;
    EXPECT_EQ(line.screenshot, c.screenshot);
    EXPECT_EQ(line.at, c.at);
  }
}


// Both results are taken before the build switch, so the same arguments are judged by opposite
// expectations in the two builds.
TEST(CommandLine, UnattendedTitleOptionsAreForDeveloperBuildsOnly) {
  const auto line = app::CommandLine::Parse({"--returning-player", "--tap-title", "--accept-terms"});
  const std::string usage = app::CommandLine::Usage();
#ifdef QUILLBIT_DEV_TOOLS
  EXPECT_TRUE(line.error.empty()) << line.error;
  EXPECT_TRUE(line.returningPlayer);
  EXPECT_TRUE(line.tapTitle);
  EXPECT_NE(usage.find("--returning-player"), std::string::npos);
  EXPECT_NE(usage.find("--tap-title"), std::string::npos);
#else
  EXPECT_FALSE(line.error.empty()) << "a player's build does not know them";
  EXPECT_EQ(usage.find("--tap-title"), std::string::npos);
#endif
}

TEST(CommandLine, OpenTakesOneOfTheScreensItKnows) {
  const auto line = app::CommandLine::Parse({"--open", "store"});
  const auto unknown = app::CommandLine::Parse({"--open", "attic"});
#ifdef QUILLBIT_DEV_TOOLS
  EXPECT_TRUE(line.error.empty()) << line.error;
  EXPECT_EQ(line.open, "store");
  for (const char* name : {"energy", "sale", "roulette", "ladder", "notebook"})
    EXPECT_EQ(app::CommandLine::Parse({"--open", name}).open, name);
  // The refusal must quote the unknown name, so that a typing mistake can be seen in the message.
  EXPECT_NE(unknown.error.find("'attic'"), std::string::npos) << unknown.error;
  EXPECT_NE(unknown.error.find("store"), std::string::npos) << "the error names what it knows";
  EXPECT_FALSE(app::CommandLine::Parse({"--open"}).error.empty());
  EXPECT_NE(app::CommandLine::Usage().find("--open NAME"), std::string::npos);
#else
  EXPECT_FALSE(line.error.empty());
  EXPECT_EQ(app::CommandLine::Usage().find("--open"), std::string::npos);
#endif
}

// The text counts from one and the parsed indices from zero, so \"10-1\" becomes stage 9,
// sub-stage 0, and \"1-3\" becomes 0 and 2. The rows on both sides of the limits fix the range:
// stage 240 passes while 0 and 241 fail, and sub-stage 3 passes while 4 fails.
TEST(CommandLine, StageOptionNamesAStageAndSubStage) {
  struct Case {
    const char* text;
    int stage;  // -1: refused
    int sub;
  };
  // The later rows are malformed: a missing sub-stage, a letter for the stage, and text left over
  // after a valid pair.
  for (const Case& c : {Case{"10-1", 9, 0}, Case{"1-3", 0, 2}, Case{"240-1", 239, 0}, Case{"0-1", -1, 0},
                        Case{"241-1", -1, 0}, Case{"10-4", -1, 0}, Case{"10", -1, 0}, Case{"10-", -1, 0},
                        Case{"a-1", -1, 0}, Case{"10-1x", -1, 0}}) {
    SCOPED_TRACE(c.text);
    const auto line = app::CommandLine::Parse({"--stage", c.text});
#ifdef QUILLBIT_DEV_TOOLS
    if (c.stage < 0) {
      EXPECT_FALSE(line.error.empty());
      // A refused row ends here because its indices carry no expectation.
      continue;
    }
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.stageIndex, c.stage);
    EXPECT_EQ(line.stageSubIndex, c.sub);
#else
    EXPECT_FALSE(line.error.empty()) << "a player's build does not know it";
#endif
  }
  const std::string usage = app::CommandLine::Usage();
#ifdef QUILLBIT_DEV_TOOLS
  EXPECT_NE(usage.find("--stage S-U"), std::string::npos);
#else
  EXPECT_EQ(usage.find("--stage"), std::string::npos);
#endif
}

}  // namespace
