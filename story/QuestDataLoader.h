#pragma once
// The shipped quest rows: one resource per quest, "TextAssets/QuestData/{index + 1}", one line of
// fields split at "|" (field 2 is the star cost, fields 4 to 7 the quests it opens).
//
// First version: row reading and the quests a row opens by its own next fields. The group rule
// (a group's exit opens only when its last quest is cleared) arrives with the quest runner.
#include <optional>
#include <string>
#include <vector>

struct QuestDataLoader {
  // Nothing for a negative index or a missing resource.
  static std::optional<std::vector<std::string>> LoadData(int index);
  static std::vector<int> NextQuestList(int index);
};
