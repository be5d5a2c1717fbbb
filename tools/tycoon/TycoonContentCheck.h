#pragma once
// Checks the shipped tycoon content, the 720 stage files and the five balance tables, through the
// game's own readers: the stage loader, TycoonCV's tables and orders, and the developer harness's
// station levels taken from each stage's tool digits. So it sees exactly what a session and the
// stage bot see, and no rule of the content lives only in its generator.
//
// Needs a running engine (the harness is a scene component) and a developer build.
#include <string>
#include <string_view>
#include <vector>

#include "tycoon/TycoonGameType.h"

class TycoonContentCheck {
 public:
  struct Finding {
    std::string file;  // "12-2", a table name, or a section
    std::string rule;  // "goal.score", "digits.open" ...
    std::string detail;
  };

  // Reads everything under the current resource root and applies every rule. The table cache is
  // emptied first, so a changed root is read afresh.
  void Run();

  const std::vector<Finding>& Findings() const { return findings_; }
  // One line per section: its chapter, the difficulty range of its stages and their goal shares.
  const std::vector<std::string>& SectionLines() const { return sectionLines_; }
  // "720 stage files, 5 tables, 0 findings".
  std::string Summary() const;

  // A stage as the session and the bot read it: chapter, limit, goal, fail condition, every entry
  // with its orders' texts, gold at the stage's digits and patience. Empty for a stage that does
  // not read.
  static std::string Describe(std::string_view fileName);

 private:
  struct Stage;
  void CheckTables();
  void CheckStage(Stage& stage);
  void CheckAcrossStages(std::vector<Stage>& stages);
  void Report(std::string file, std::string rule, std::string detail);

  std::vector<Finding> findings_;
  std::vector<std::string> sectionLines_;
  int stageFiles_ = 0;
  int tables_ = 0;
};
