/*
 * Plays one stage a frame at a time with a scripted finger and boils the outcome down to a row
 * that can be printed, stored and read back. PlayStage fills the row; Line words it for a person,
 * while CsvLine writes it for ReadCsv to parse. CsvHeader, CsvLine and ReadCsv share one column
 * order, the last by fixed field index and a count of 19, so a new column has to go into all three
 * together.
 */
#include "tools/tycoon_bot/TycoonBot.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "app/StageRun.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameType.h"

namespace tycoon_bot {

namespace {

// A good player's pace: a touch, its lift and this many frames before the next, about three and a
// half touches a second (a double touch still falls well inside its half second).
constexpr int kSettleFrames = 15;

// Searches the enum by value; a number outside it, such as the -1 of a row that never got a
// chapter, falls through to the last return.
std::string ChapterName(int chapter) {
  for (const auto& [name, value] : EnumNames(TycoonGameType{}))
    if (static_cast<int>(value) == chapter) return std::string(name);
  return "None";
}

const char* FailName(int failType) {
  switch (failType) {
    case 0: return "Leave";
    case 1: return "Drop";
    case 2: return "Broken";
    default: return "";
  }
}

}  // namespace

std::string BotRow::Name() const { return app::StageName(stageIndex, subIndex); }

std::uint32_t StageSeed(int stageIndex, int subIndex) {
  // Three numbers a stage keep the seeds apart while subIndex runs from 0 to 2: stage index 11,
  // sub 1 gives 1000 + 33 + 1 = 1034, and stage index 12, sub 0 gives 1036.
  return 1000u + static_cast<std::uint32_t>(stageIndex) * 3u + static_cast<std::uint32_t>(subIndex);
}

BotRow PlayStage(int stageIndex, int subIndex, std::uint32_t seed, app::StageReplay* record) {
  const auto wallStart = std::chrono::steady_clock::now();
  BotRow row;
  row.stageIndex = stageIndex;
  row.subIndex = subIndex;
  row.tutorial = subIndex == 0 ? TycoonGameManager::FirstPlayTutorial(stageIndex) : -1;
  {
    // The run lives in an inner block, so its teardown is over, and counted, when wallSeconds is
    // taken.
    app::StageRun run(stageIndex, subIndex, seed);
    test::TycoonTouchPlayer finger;
    finger.settleFrames = kSettleFrames;
    if (record) {
      *record = app::StageReplay{};
      record->stageIndex = stageIndex;
      record->subIndex = subIndex;
      record->seed = seed;
      // Holds run by reference, which works because finger is declared after run and so is
      // destroyed before it.
      finger.onTouch = [record, &run](engine::Vec2 point, engine::TouchPhase phase) {
        record->touches.push_back({run.frame(), phase, point});
      };
    }
    while (!run.Over()) {
      finger.BeforeFrame();
      run.Step();
    }
    const app::StageRun::Outcome& end = run.outcome();
    row.chapter = end.chapter;
    row.hard = end.hard;
    row.bonus = end.bonus;
    row.limitKind = end.limitKind;
    row.limit = end.limit;
    row.goalKind = end.goalKind;
    row.goal = end.goal;
    row.cleared = end.cleared;
    // The order matters: a run that never started is named before its failType is looked at, and
    // "goal" is what remains when no failure stopped the run and it did not give up.
    row.why = end.cleared        ? ""
              : !end.started     ? "start"
              : end.failType >= 0 ? FailName(end.failType)
              : end.gaveUp       ? "time"
                                 : "goal";
    row.score = end.score;
    row.gold = end.gold;
    row.leftAtGoal = end.leftAtGoal;
    // The cast avoids an integer division: 14 left of 60 gives 0.2333. Reaching the goal with
    // nothing left gives 0, which stays distinct from the -1 of a goal never reached.
    row.margin = end.leftAtGoal >= 0 && end.limit > 0 ? static_cast<double>(end.leftAtGoal) / end.limit : -1;
    row.arrived = end.arrived;
    row.lost = end.lost;
    row.frames = end.frames;
    if (record) {
      record->endFrame = end.frames;
      record->cleared = end.cleared;
      record->score = end.score;
      record->gold = end.gold;
    }
  }
  row.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return row;
}

std::string Line(const BotRow& row) {
  const char* unit = row.limitKind == 0 ? "s" : "customers";
  const std::string why = row.why == "goal"    ? "goal missed"
                          : row.why == "start" ? "did not start"
                          : row.why == "time"  ? "never ended"
                          : row.why == "crash" ? "its process died"
                                               : row.why;
  const std::string state = row.cleared ? "cleared" : "failed (" + why + ")";
  std::string left = row.leftAtGoal >= 0
                         ? std::to_string(row.leftAtGoal) + " " + unit + " of " + std::to_string(row.limit) +
                               " left at the goal"
                         : "goal not reached in " + std::to_string(row.limit) + " " + unit;
  if (row.bonus) left = "bonus, " + std::to_string(row.limit) + " " + unit;
  char text[512];
  std::snprintf(text, sizeof text, "%s %s %s: score %d/%d, %s, %d of %d customers lost, gold %d, %lld frames, %.2f s",
                row.Name().c_str(), ChapterName(row.chapter).c_str(), state.c_str(), row.score, row.goal, left.c_str(),
                row.lost, row.arrived, row.gold, static_cast<long long>(row.frames), row.wallSeconds);
  return text;
}

std::string CsvHeader() {
  return "stage,chapter,tutorial,hard,bonus,limit_kind,limit,goal_kind,goal,cleared,why,score,gold,left_at_goal,margin,"
         "arrived,lost,frames,wall_seconds";
}

// Fields are written without quoting, so none may contain a comma. Margin and time are rounded
// here, and a row read back holds the rounded values.
std::string CsvLine(const BotRow& row) {
  char margin[32], wall[32];
  std::snprintf(margin, sizeof margin, "%.4f", row.margin);
  std::snprintf(wall, sizeof wall, "%.3f", row.wallSeconds);
  std::ostringstream out;
  out << row.Name() << ',' << ChapterName(row.chapter) << ',' << row.tutorial << ',' << row.hard << ',' << row.bonus
      << ',' << row.limitKind << ',' << row.limit << ',' << row.goalKind << ',' << row.goal << ',' << row.cleared << ','
      << row.why << ',' << row.score << ',' << row.gold << ',' << row.leftAtGoal << ',' << margin << ',' << row.arrived
      << ',' << row.lost << ',' << row.frames << ',' << wall;
  return out.str();
}

std::optional<std::vector<BotRow>> ReadCsv(std::string_view text, std::string& error) {
  std::vector<BotRow> rows;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and header lines are skipped, so an error names the line's real place
    // in the text.
    ++number;
    if (line.empty() || line == CsvHeader()) continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Cuts at each comma and keeps empty fields: "a,,b" gives three, the middle one empty.
    while (true) {
      const auto comma = line.find(',', start);
      fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    BotRow row;
    // The count is tested first because the fields are then read by index without further checks.
    bool ok = fields.size() == 19 && app::ParseStageName(fields[0], row.stageIndex, row.subIndex);
    try {
      if (ok) {
        // A chapter name the enum does not know leaves -1 and does not fail the row.
        row.chapter = -1;
        for (const auto& [name, value] : EnumNames(TycoonGameType{}))
          if (name == fields[1]) row.chapter = static_cast<int>(value);
        row.tutorial = std::stoi(fields[2]);
        row.hard = std::stoi(fields[3]) != 0;
        row.bonus = std::stoi(fields[4]) != 0;
        row.limitKind = std::stoi(fields[5]);
        row.limit = std::stoi(fields[6]);
        row.goalKind = std::stoi(fields[7]);
        row.goal = std::stoi(fields[8]);
        row.cleared = std::stoi(fields[9]) != 0;
        row.why = fields[10];
        row.score = std::stoi(fields[11]);
        row.gold = std::stoi(fields[12]);
        row.leftAtGoal = std::stoi(fields[13]);
        row.margin = std::stod(fields[14]);
        row.arrived = std::stoi(fields[15]);
        row.lost = std::stoi(fields[16]);
        row.frames = std::stoll(fields[17]);
        row.wallSeconds = std::stod(fields[18]);
      }
    } catch (...) {
      // The number parsers throw on text that is no number or does not fit the type; either counts
      // as a broken row.
      ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + " is not a report row: " + line;
      // One broken line gives up the whole table, including the rows already read.
      return std::nullopt;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace tycoon_bot
