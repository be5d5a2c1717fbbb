#pragma once
// Plays many stages at once: one child process a core, each taking the next stage not yet taken
// (a counter they share), so a long stage holds up only its own process. Each child writes its rows
// as it goes; a stage that is not cleared leaves its replay beside the report, named replay-S-U.txt.
// The parent gathers the rows in stage order; a stage whose process died before it finished is a row
// that was not cleared ("crash").
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/tycoon_bot/TycoonBot.h"

namespace tycoon_bot {

struct BotAll {
  // 0-based (stage index, sub-stage index) pairs.
  using StageList = std::vector<std::pair<int, int>>;

  // All 720.
  static StageList Every();
  // CI's sample: every stage with a first-play tutorial, all three sub-stages of the first and the
  // last stage of each section, and the named stages (those flagged last time), once each, in order.
  static StageList Sample(const std::vector<std::string>& flagged);

  // Plays the list in `jobs` processes (0: one a core) and returns its rows in stage order; null with
  // `error` when the folder cannot be used or no process can be started.
  static std::optional<std::vector<BotRow>> Play(const StageList& stages, const std::string& outDir, int jobs,
                                                 std::string& error);
};

}  // namespace tycoon_bot
