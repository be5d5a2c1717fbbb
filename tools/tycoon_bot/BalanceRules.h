#pragma once
// The balance rules the bot's report is held to, one finding a line:
//   cleared     every stage is cleared (a bonus stage too);
//   margin      a stage that is not a bonus stage reaches its goal with 5 % to 60 % of its limit left:
//               not trivially easy, not won by a hair;
//   rise        along a section, sub-stage A is no easier than the A before it by more than a few
//               points of margin;
//   medal       sub-stages B and C are harder (less margin) than their A.
// Rules between stages compare only stages that were played, so a sample is checked as far as it goes.
#include <string>
#include <vector>

#include "tools/tycoon_bot/TycoonBot.h"

namespace tycoon_bot {

struct BalanceRules {
  static constexpr double kLeastMargin = 0.05;
  static constexpr double kMostMargin = 0.60;
  // How much more margin an A may have than the A before it.
  static constexpr double kRiseSlack = 0.08;

  struct Finding {
    std::string stage;  // "12-2"
    std::string rule;   // "cleared", "margin", "rise", "medal"
    std::string detail;
    std::string Line() const { return stage + " " + rule + ": " + detail; }
  };
  // In stage order, whatever order the rows come in.
  static std::vector<Finding> Check(std::vector<BotRow> rows);
};

}  // namespace tycoon_bot
