#pragma once
// The report's picture: a chart per chapter of each stage's margin (the share of its limit left when
// the goal was reached) against its place in the chapter, A, B and C in their own colours, the 5 %
// and 60 % lines of the balance rules, hard stages ringed, bonus stages as gold bars, tutorial
// stages labelled with their tutorial's number and stages that were not cleared in red on the floor.
// It is a scene of plain sprites and texts drawn by the engine's renderer into a PNG.
#include <string>
#include <vector>

#include "tools/tycoon_bot/TycoonBot.h"

namespace tycoon_bot {

struct BotChart {
  static constexpr int kWidth = 1800;
  static constexpr int kHeight = 1040;
  // False with `error` set when the file cannot be written. Runs an engine of its own.
  static bool Write(const std::vector<BotRow>& rows, const std::string& path, std::string& error);
};

}  // namespace tycoon_bot
