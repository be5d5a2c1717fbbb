// The tycoon content check on the shipped files and on copies of them with one rule broken each.
#ifdef QUILLBIT_DEV_TOOLS
#include "tools/tycoon/TycoonContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonText.h"

namespace {

namespace fs = std::filesystem;

// Source of the copies that ContentCopy makes; the tests read from here and write under a
// temporary root instead.
const fs::path kShipped = fs::path(QUILLBIT_RESOURCES_DIR) / "TextAssets";

// Binary mode returns the bytes as stored, line ends included. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of the shipped tycoon content under a temporary resource root, edited file by file.
class ContentCopy {
 public:
  // The TextAssets folder has to exist before the copies, because fs::copy does not create missing
  // parents. Each object makes its own full copy, so an edit never reaches the shipped files or
  // the next case.
  ContentCopy() {
    fs::create_directories(root_.Path() / "TextAssets");
    for (const char* folder : {"TycoonGameData", "TycoonCVData"})
      fs::copy(kShipped / folder, root_.Path() / "TextAssets" / folder, fs::copy_options::recursive);
  }
  // The object data list is static and outlives this copy, so it is emptied here; otherwise tables
  // loaded from edited files could still be there for a later test.
  ~ContentCopy() { TycoonCVDataLoader::TycoonObjectDataList.clear(); }

  // The name is stage and sub-stage, both counted from 1: "5-2" becomes
  // TextAssets/TycoonGameData/5-2.txt.
  fs::path StagePath(const std::string& name) const { return root_.Path() / "TextAssets/TycoonGameData" / (name + ".txt"); }
  std::string Text(const std::string& name) const { return ReadFile(StagePath(name)); }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before a check reads it.
  void SetText(const std::string& name, const std::string& text) const { std::ofstream(StagePath(name)) << text; }
  void Remove(const std::string& name) const { fs::remove(StagePath(name)); }

  // Replaces one level-design column of a stage.
  void SetColumn(const std::string& name, int column, const std::string& value) const {
    // Split's pieces are used as views into this string, so it has to stay alive and unchanged
    // until the columns are joined again.
    const std::string text = Text(name);
    // A stage file is the columns, a '+', then the digits. The first '+' ends the columns, and the
    // file must have one, since the tail is cut from that position.
    const std::size_t plus = text.find('+');
    auto columns = tycoon_text::Split(std::string_view(text).substr(0, plus), '|');
    std::string joined;
    // Rebuilds the columns with one exchanged: column 1 set to x turns "a|b|c+22" into "a|x|c+22".
    // An index past the last column changes nothing.
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
      joined += (c ? "|" : "") + (c == column ? value : std::string(columns[c]));
    // The tail starts at the '+' itself, so the separator and the digits come back untouched.
    SetText(name, joined + text.substr(plus));
  }
  std::string Column(const std::string& name, int column) const {
    const std::string text = Text(name);
    // Copies the piece out, because the view would dangle once the local text is gone. An index
    // past the last column throws from at() rather than giving an empty value.
    return std::string(tycoon_text::Split(std::string_view(text).substr(0, text.find('+')), '|').at(column));
  }
  void SetDigits(const std::string& name, const std::string& digits) const {
    const std::string text = Text(name);
    // Keeps everything up to and including the first '+', and replaces what follows.
    SetText(name, text.substr(0, text.find('+') + 1) + digits);
  }
  // Rewrites every customer's patience of a stage.
  void ScalePatience(const std::string& name, double factor) const {
    std::string sequence;
    // A named copy, because the loop's views point into it; a temporary passed straight to Split
    // would be gone before the first entry is read.
    const std::string entries = Column(name, 8);
    for (std::string_view entry : tycoon_text::Split(entries, '-')) {
      std::string text(entry);
      // Entries that start with "0~" are customers: three order numbers, the patience, and a last
      // flag. Others, such as the pause "1~3000", go through unchanged.
      if (text.starts_with("0~")) {
        auto fields = tycoon_text::Split(std::string_view(text).substr(2), '_');
        // The cast drops the fraction, so 25 at factor 0.5 gives 12. The max below keeps at least
        // 1 s, so that scaling down does not turn into the separate case of a customer without
        // patience.
        const int patience = static_cast<int>(*tycoon_text::ParseInt(fields[3]) * factor);
        // The fields are views into text. The right side is built completely before the assignment
        // replaces text, so they are still valid while it is read. With factor 0.5, "0~1_2_3_30_1"
        // becomes "0~1_2_3_15_1".
        text = "0~" + std::string(fields[0]) + "_" + std::string(fields[1]) + "_" + std::string(fields[2]) + "_" +
               std::to_string(std::max(1, patience)) + "_" + std::string(fields[4]);
      }
      sequence += (sequence.empty() ? "" : "-") + text;
    }
    SetColumn(name, 8, sequence);
  }
  void AppendEntry(const std::string& name, const std::string& entry) const {
    // Adds to the end, so the shipped entries keep their order and the stage's first customer
    // stays the same.
    SetColumn(name, 8, Column(name, 8) + "-" + entry);
  }
  // The edit gets the whole table as one string and returns the whole new table.
  void EditTable(const std::string& table, const std::function<std::string(const std::string&)>& edit) const {
    const fs::path path = root_.Path() / "TextAssets/TycoonCVData" / (table + ".txt");
    // The old text must be read before the stream below opens, since opening truncates the file.
    const std::string text = edit(ReadFile(path));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  void SetTableLine(const std::string& table, const std::string& station, const std::string& line) const {
    EditTable(table, [&](const std::string& text) {
      // The comma ends the station's name, so a search for COOK_meat does not stop at
      // COOK_meatCreator.
      const std::size_t at = text.find(station + ",");
      // A last line without a line break gives npos, which min turns into the end of the text.
      // Otherwise end points at the break, which stays in place after the new line.
      const std::size_t end = std::min(text.find('\n', at), text.size());
      return text.substr(0, at) + line + text.substr(end);
    });
  }

 private:
  // The check is given no path in these tests, so it finds the copy through this root, which has
  // to live until Run is done.
  testing_support::TemporaryResourceRoot root_;
};

// A file of "*" accepts the finding wherever it is reported, for an edit whose effect is not tied
// to one stage. The detail text is not compared.
bool Reported(const TycoonContentCheck& check, const std::string& file, const std::string& rule) {
  for (const auto& finding : check.Findings())
    if ((file == "*" || finding.file == file) && finding.rule == rule) return true;
  return false;
}

// One line per finding, used as the failure message, so a failed case shows what was reported
// instead.
std::string Listing(const TycoonContentCheck& check) {
  std::string text;
  for (const auto& finding : check.Findings()) text += finding.file + ": " + finding.rule + ": " + finding.detail + "\n";
  return text;
}

TEST(TycoonDataContentCheck, TheShippedContentHoldsEveryRule) {
  TycoonContentCheck check;
  check.Run();
  EXPECT_TRUE(check.Findings().empty()) << Listing(check);
  // 720 is 240 stages of three sub-stages each.
  EXPECT_EQ(check.Summary(), "720 stage files, 5 tables, 0 findings");
  // Fatal on purpose: the lines below index entries 0 and 11. Twelve sections of twenty stages
  // make up the 240.
  ASSERT_EQ(check.SectionLines().size(), 12u);
  EXPECT_NE(check.SectionLines()[0].find("CookGame"), std::string::npos);
  EXPECT_NE(check.SectionLines()[11].find("GardenPartyGame"), std::string::npos);
}

TEST(TycoonDataContentCheck, DescribeShowsAStageAsTheSessionReadsIt) {
  const std::string text = TycoonContentCheck::Describe("1-1");
  EXPECT_NE(text.find("stage 1-1: CookGame"), std::string::npos) << text;
  EXPECT_NE(text.find("customer 1: order 1 \"1|1|1|0|0|0\""), std::string::npos) << text;
  EXPECT_NE(text.find("patience"), std::string::npos);
  // Stage 241 is one past the last, and is described by an empty text.
  EXPECT_TRUE(TycoonContentCheck::Describe("241-1").empty());
}

// One edit and the finding it must cause. The file named here can differ from the one edited:
// changing the Price table is reported for a stage, and clearing rewards in stage 20 for "section
// 0".
struct Mutation {
  const char* what;
  const char* file;  // where the finding is reported
  const char* rule;
  std::function<void(const ContentCopy&)> apply;
};

// Each case asks that its own finding is present, not that it is the sole one, because one edit
// may well break further rules.
TEST(TycoonDataContentCheck, EachBrokenRuleIsReportedWithItsRule) {
  const std::vector<Mutation> mutations = {
      {"a stage file gone", "100-3", "format.missing", [](auto& c) { c.Remove("100-3"); }},
      {"a second '+'", "5-2", "format.plus", [](auto& c) { c.SetText("5-2", c.Text("5-2") + "+1"); }},
      {"a column that is no number", "5-1", "format.columns", [](auto& c) { c.SetColumn("5-1", 3, "a"); }},
      {"the wrong stage number", "1-1", "format.name", [](auto& c) { c.SetColumn("1-1", 0, "2"); }},
      {"a fail condition out of range", "30-1", "format.range", [](auto& c) { c.SetColumn("30-1", 7, "9"); }},
      {"a digit short", "12-2", "format.digits", [](auto& c) { c.SetDigits("12-2", "22111120111011"); }},
      {"an entry that does not read", "12-1", "read", [](auto& c) { c.AppendEntry("12-1", "x~y"); }},
      {"no customer at all", "14-3", "sequence.customers", [](auto& c) { c.SetColumn("14-3", 8, "1~3"); }},
      {"a customer without an order", "14-1", "sequence.orders", [](auto& c) { c.AppendEntry("14-1", "0~0_0_0_30_0"); }},
      {"a customer without patience", "14-2", "sequence.patience",
       [](auto& c) { c.AppendEntry("14-2", "0~1_0_0_0_0"); }},
      {"a pause of no time", "16-1", "sequence.pause", [](auto& c) { c.AppendEntry("16-1", "1~0"); }},
      {"fewer customers than the limit", "12-2", "sequence.limit", [](auto& c) { c.SetColumn("12-2", 4, "50"); }},
      {"an order the chapter does not have", "17-1", "order.range",
       [](auto& c) { c.AppendEntry("17-1", "0~7_0_0_60_0"); }},
      {"a cookie before the oven opens", "1-1", "order.open", [](auto& c) { c.AppendEntry("1-1", "0~6_0_0_60_0"); }},
      {"mixed paint before the mixer mixes", "52-1", "order.mix",
       [](auto& c) { c.AppendEntry("52-1", "0~5_0_0_60_0"); }},
      {"another chapter inside a section", "3-2", "chapter.section", [](auto& c) { c.SetColumn("3-2", 2, "0"); }},
      {"a plant tutorial in a cooking section", "21-1", "chapter.tutorial",
       [](auto& c) {
         // The whole section, 20 stages of 3 files, gets chapter 1. Changing just one stage would
         // mix chapters inside the section, which is the chapter.section case above.
         for (int stage = 21; stage <= 40; ++stage)
           for (int sub = 1; sub <= 3; ++sub) {
             const std::string name = std::to_string(stage) + "-" + std::to_string(sub);
             c.SetColumn(name, 2, "1");
           }
       }},
      {"the delivery tutorial without a delivery goal", "3-1", "tutorial.needs",
       [](auto& c) { c.SetColumn("3-1", 5, "0"); }},
      {"a fail condition before it is taught", "2-2", "tutorial.early", [](auto& c) { c.SetColumn("2-2", 7, "1"); }},
      {"a first customer who orders something else", "2-1", "tutorial.first",
       [](auto& c) {
         // The new customer goes in front, because the rule looks at the first one; AppendEntry
         // would put it last.
         const std::string sequence = c.Column("2-1", 8);
         c.SetColumn("2-1", 8, "0~1_0_0_60_0-" + sequence);
       }},
      {"the first stage as a bonus", "1-1", "bonus.tutorial", [](auto& c) { c.SetColumn("1-1", 10, "1"); }},
      {"a bonus stage for score", "10-2", "bonus.goal", [](auto& c) { c.SetColumn("10-2", 5, "0"); }},
      {"a sub-stage A without its star", "4-1", "reward.star", [](auto& c) { c.SetColumn("4-1", 11, "0"); }},
      {"no key on a section's last stage", "section 0", "reward.key",
       [](auto& c) {
         // Column 11 holds the reward. It is cleared in both files, and the finding is filed under
         // the section rather than under either stage.
         c.SetColumn("20-2", 11, "0");
         c.SetColumn("20-3", 11, "0");
       }},
      {"a table line lost", "OpenLevel", "table.rows",
       [](auto& c) {
         // Drops everything up to and including the first line break, so the table is one row
         // short.
         c.EditTable("OpenLevel", [](const std::string& text) { return text.substr(text.find('\n') + 1); });
       }},
      {"an upgrade slower than its level", "COOK_meatCreator", "table.levels",
       [](auto& c) { c.SetTableLine("Time", "COOK_meatCreator", "COOK_meatCreator,6,9,4,0,0"); }},
      {"a first upgrade beyond a new player's gold", "Price", "table.first-upgrade",
       [](auto& c) { c.SetTableLine("Price", "COOK_meatCreator", "COOK_meatCreator,500,90,0,0,0"); }},
      {"levels not open yet", "1-1", "digits.open", [](auto& c) { c.SetDigits("1-1", "222222222222222"); }},
      {"levels falling along the chapter", "13-1", "digits.falling",
       [](auto& c) { c.SetDigits("13-1", "000000000000000"); }},
      {"expected levels nobody can pay", "*", "digits.affordable",
       [](auto& c) { c.SetTableLine("Price", "COOK_meat", "COOK_meat,3000,60,105,165,0"); }},
      {"a score beyond the customers' gold", "1-1", "goal.score", [](auto& c) { c.SetColumn("1-1", 6, "1000"); }},
      {"more happy customers than customers", "7-1", "goal.happy", [](auto& c) { c.SetColumn("7-1", 6, "99"); }},
      {"more deliveries than items", "3-1", "goal.deliveries", [](auto& c) { c.SetColumn("3-1", 6, "99"); }},
      {"a customer too impatient for the stations", "12-1", "patience.work",
       [](auto& c) { c.AppendEntry("12-1", "0~1_0_0_2_0"); }},
      {"a sudden jump of difficulty", "9-1", "difficulty.step", [](auto& c) { c.ScalePatience("9-1", 0.5); }},
      {"a medal step easier than its A", "9-3", "difficulty.medal", [](auto& c) { c.ScalePatience("9-3", 3); }},
  };
  for (const Mutation& mutation : mutations) {
    SCOPED_TRACE(mutation.what);
    // Built anew in each round and destroyed at its end, so the edits do not add up from case to
    // case.
    ContentCopy copy;
    // The edit has to come before Run, which reads the files.
    mutation.apply(copy);
    TycoonContentCheck check;
    check.Run();
    // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
    EXPECT_TRUE(Reported(check, mutation.file, mutation.rule)) << Listing(check);
  }
}

}  // namespace
#endif
