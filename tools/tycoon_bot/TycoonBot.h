#pragma once
// The stage bot: plays a shipped tycoon stage as a good player would, only by touches at screen
// points, through the tycoon touch player and its chapter plans, in a StageRun (the developer harness
// at the stage's own station levels, no boosters). One row a stage for the report, one line for a
// person, a record of the touches for a replay.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
struct StageReplay;
}

namespace tycoon_bot {

struct BotRow {
  int stageIndex = 0;  // 0-based
  int subIndex = 0;
  int chapter = -1;  // TycoonGameType
  int tutorial = -1;  // the first-play tutorial of a sub-stage A, -1 for none
  bool hard = false;
  bool bonus = false;
  int limitKind = 0;  // 0 seconds, 1 customers
  int limit = 0;
  int goalKind = 0;  // 0 score, 1 happy customers, 2 deliveries
  int goal = 0;
  bool cleared = false;
  // Why it was not cleared: "Leave", "Drop", "Broken" (the failure that stopped it), "goal" (the limit
  // ran out first), "start" (it never started), "time" (it never ended), "crash" (its process died
  // before it finished, in a run of many); empty when cleared.
  std::string why;
  int score = 0;
  int gold = 0;
  // The seconds or customers of the limit left when the score reached the goal (-1: never), and
  // that as a share of the limit: the stage's margin.
  int leftAtGoal = -1;
  double margin = -1;
  int arrived = 0;
  int lost = 0;
  std::int64_t frames = 0;
  double wallSeconds = 0;

  std::string Name() const;
  // The section of 20 stages it belongs to.
  int Section() const { return stageIndex / 20; }
};

// The seed a stage is played with unless told otherwise.
std::uint32_t StageSeed(int stageIndex, int subIndex);

// Plays one stage to its end; fills `record` with the seed and every touch when given.
BotRow PlayStage(int stageIndex, int subIndex, std::uint32_t seed, app::StageReplay* record = nullptr);

// "12-2 DessertGame cleared: score 310/250, 14 s left, 0 lost, gold 310, 5400 frames, 0.61 s".
std::string Line(const BotRow& row);

// The report's table: a header line, then a line a row.
std::string CsvHeader();
std::string CsvLine(const BotRow& row);
// Rows of a report written by CsvLine (the header is skipped); null with `error` for a broken line.
std::optional<std::vector<BotRow>> ReadCsv(std::string_view text, std::string& error);

}  // namespace tycoon_bot
