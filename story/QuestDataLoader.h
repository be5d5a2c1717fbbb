#pragma once
// The shipped quest rows: one resource per quest, "TextAssets/QuestData/{index + 1}", one line of 15
// fields split at "|" (field 2 the star cost, 4 to 7 the quests it opens, 8 the pet it brings, 10 the
// scene script, 14 the group), and the scene script's steps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

struct QuestDataLoader {
  static constexpr int FieldCount = 15;

  // Nothing for a negative index or a missing resource. A row always comes back with 15 fields: a
  // missing field or a number field that holds no number reads as its empty value ("-1" for the
  // opened quests and the pet, "0" for the other numbers, "" for title and script), with one warning
  // naming the quest.
  static std::optional<std::vector<std::string>> LoadData(int index);
  // A row field as a number (surrounding white space allowed); `fallback` when it is none.
  static std::optional<int> ParseNumber(std::string_view text);
  static int FieldNumber(const std::vector<std::string>& row, int field);

  // Appends the script's steps in the order of their "i" numbers (the position where an envelope has
  // none). A number no envelope carries ends the steps there, with an error naming quest `questIndex`.
  static void LoadQuestData(const std::string& data, std::vector<engine::Json>& myList, int questIndex = -1);
  // One step text as an object, or nothing.
  static std::optional<engine::Json> ConvertToQuestData(std::string_view data);
  // A step's number rounded to the nearest integer; `fallback` when absent or no number.
  static int StepInt(const engine::Json& step, std::string_view key, int fallback = 0);

  // The quest indexes opened once quest `curIndex` is cleared: its own next fields when they lead to
  // a group not after its own; nothing while another doing quest shares its group; otherwise the
  // group's exit, the next fields of the group's last row that has any.
  static std::vector<int> NextQuestList(int curIndex);
  // Fields 4 to 7 of a row that hold a quest number (1 or more), each minus 1.
  static std::vector<int> OwnNextQuests(const std::vector<std::string>& row);
};
