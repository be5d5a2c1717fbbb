/*
 * Sorts the bot's rows by stage, notes each stage's sub-stage A, then judges the rows one at a
 * time and collects findings in that order. An uncleared row gets one finding and no margin
 * checks. A cleared bonus row passes at once. Other rows are held to the margin range, then an A
 * is compared with the A before it, and B and C with their own A.
 */
#include "tools/tycoon_bot/BalanceRules.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace tycoon_bot {

namespace {

std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", share * 100);
  return text;
}

}  // namespace

std::vector<BalanceRules::Finding> BalanceRules::Check(std::vector<BotRow> rows) {
  std::sort(rows.begin(), rows.end(), [](const BotRow& a, const BotRow& b) {
    return a.stageIndex != b.stageIndex ? a.stageIndex < b.stageIndex : a.subIndex < b.subIndex;
  });
  std::vector<Finding> findings;
  // Holds pointers into `rows`, so it is filled after the sort, and `rows` must not be reordered
  // or resized from here on.
  std::map<int, const BotRow*> firstSubs;  // stage index -> its sub-stage A
  for (const BotRow& row : rows)
    if (row.subIndex == 0) firstSubs[row.stageIndex] = &row;

  for (const BotRow& row : rows) {
    if (!row.cleared) {
      const std::string why = row.why == "goal"    ? "the limit ran out at " + std::to_string(row.score) + " of " + std::to_string(row.goal)
                              : row.why == "start" ? "it did not start"
                              : row.why == "time"  ? "it never ended"
                              : row.why == "crash" ? "its process died before it ended"
                                                   : "failed by " + row.why;
      findings.push_back({row.Name(), "cleared", std::string(row.bonus ? "a bonus stage" : "a stage") + " not cleared: " + why});
      continue;
    }
    if (row.bonus) continue;
    // Both limits are inclusive. A row outside them still goes on to the comparisons below, so it
    // can get two findings.
    if (row.margin < kLeastMargin || row.margin > kMostMargin) {
      findings.push_back({row.Name(), "margin",
                          Percent(std::max(0.0, row.margin)) + " of the limit left at the goal, outside " +
                              Percent(kLeastMargin) + " to " + Percent(kMostMargin)});
    }
    const auto own = firstSubs.find(row.stageIndex);
    if (row.subIndex == 0) {
      // The A before, in the same section.
      if (row.stageIndex % 20 == 0) continue;
      const auto before = firstSubs.find(row.stageIndex - 1);
      if (before == firstSubs.end() || !before->second->cleared || before->second->bonus) continue;
      // With 0.30 for the A before, the limit is 0.38: an A at 0.35 passes, one at 0.40 is
      // reported.
      if (row.margin > before->second->margin + kRiseSlack)
        findings.push_back({row.Name(), "rise",
                            Percent(row.margin) + " margin, easier than " + before->second->Name() + " (" +
                                Percent(before->second->margin) + ") by more than " + Percent(kRiseSlack)});
    } else if (own != firstSubs.end() && own->second->cleared && !own->second->bonus &&
               row.margin >= own->second->margin) {
      // There is no slack here: a B or C with exactly its A's margin is reported too.
      findings.push_back({row.Name(), "medal",
                          Percent(row.margin) + " margin, not harder than " + own->second->Name() + " (" +
                              Percent(own->second->margin) + ")"});
    }
  }
  return findings;
}

}  // namespace tycoon_bot
