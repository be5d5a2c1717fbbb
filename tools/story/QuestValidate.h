#pragma once
// Checks the shipped story through the game's own readers: every quest row through QuestDataLoader,
// every text key in the four languages' files, the house the quests play in (built headless from its
// layout: quest furniture, map blocks, interaction points, the walk grid), and the story played
// through NextQuestList as a player would, each group in file order and again in reverse.
//
// Needs no running engine of its caller: Run makes its own.
#include <string>
#include <vector>

class QuestValidate {
 public:
  // The story page's card slots: never more quests may be open at once.
  static constexpr int CardSlots = 3;
  // One star per tycoon stage is all a player earns.
  static constexpr int StarBudget = 240;

  struct Finding {
    std::string where;  // "quest 12", "Korean", "story"
    std::string rule;   // "row.fields", "text.missing" ...
    std::string detail;
  };

  // Reads everything under the current resource root and applies every rule.
  void Run();

  const std::vector<Finding>& Findings() const { return findings_; }
  // "168 quests, 1234 steps, 0 findings".
  std::string Summary() const;

 private:
  struct Quest;
  struct House;
  void ReadQuest(Quest& quest);
  void CheckRow(const Quest& quest);
  void CheckScript(const Quest& quest, const std::vector<Quest>& quests);
  void CheckHouse(const std::vector<Quest>& quests, const House& house);
  void CheckTexts(const std::vector<Quest>& quests);
  void CheckShape(const std::vector<Quest>& quests);
  void PlayThrough(const std::vector<Quest>& quests, bool reversed);
  void Report(std::string where, std::string rule, std::string detail);

  std::vector<Finding> findings_;
  int quests_ = 0;
  int steps_ = 0;
};
