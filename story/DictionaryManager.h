#pragma once
// The pet and character dictionary: its entries and their save, the JSON {"list": [{"t", "i",
// "show"}]} under the checked stored setting "User3".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "story/DictionaryType.h"
#include "story/QuillbitDictionary.h"

struct DictionaryManager {
  static constexpr std::string_view SaveKey = "User3";

  static std::vector<QuillbitDictionary> dictionaryList;
  // Run after an entry was looked at.
  static std::function<void()> ConfirmCallback;

  // Builds the save text, stores it under "User3" and returns it.
  static std::string GetData();
  // Rebuilds the entries from `server_data`, or from the stored "User3" when it is empty, then
  // restores what the roster and the cleared quests imply. A text that is not a JSON object leaves
  // none and restores nothing. Repeated (type, index) elements are dropped.
  static void Load(const std::string& server_data);
  // Adds, as looked at, the kinds of the roster, character 4 and every speaker of the cleared quests.
  static void RestoreDictionary();

  // Adds the entry of a pet kind or a dialogue character number (dialogue number 5 is a pet and has
  // none; the numbers after it move down by one) unless it exists or has no place in the list;
  // `exist` is its IsConfirm. Lights the quest screen's note book mark and saves when it added.
  static void Create(DictionaryType type, int index, bool exist);
  // Marks the entry looked at, saves and runs ConfirmCallback, with or without an entry.
  static void Confirm(DictionaryType type, int dic_index);
  // Removes the entry of a kind or character number and saves.
  static void Delete(DictionaryType type, int index);
  static void DeleteAll();

  static bool IsExist(DictionaryType type, int dic_index);
  static bool IsConfirm(DictionaryType type, int dic_index);
  static bool IsConfirmAll();
  static bool IsConfirmAllOfType(DictionaryType type);
  // The list position of a pet kind or character number, and back; -1 outside the tables.
  static int IndexToDicIndex(DictionaryType type, int index);
  static int DicIndexToIndex(DictionaryType type, int dic_index);

  // "???" for an entry the player does not have; note and story are empty then.
  static std::string GetName(DictionaryType type, int dic_index);
  static std::string GetNote(DictionaryType type, int dic_index);
  static std::string GetStory(DictionaryType type, int dic_index);
};
