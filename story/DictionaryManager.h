#pragma once
// The pet and character dictionary: its entries and their save, the JSON {"list": [{"t", "i",
// "show"}]} under the checked stored setting "User3".
//
// First version: the entries, their save and `Create`; the restore after a load, the look-ups by
// dictionary index and the pages arrive with the dictionary.
#include <string>
#include <string_view>
#include <vector>

#include "story/DictionaryType.h"
#include "story/QuillbitDictionary.h"

struct DictionaryManager {
  static constexpr std::string_view SaveKey = "User3";

  static std::vector<QuillbitDictionary> dictionaryList;

  // Builds the save text, stores it under "User3" and returns it.
  static std::string GetData();
  // Rebuilds the entries from `server_data`, or from the stored "User3" when it is empty; a text
  // that is not a JSON object leaves none. Repeated (type, index) elements are dropped.
  static void Load(const std::string& server_data);

  // Adds the entry of a pet kind or a dialogue character number (numbers above 5 move down by one)
  // unless it exists or has no place in the list; `exist` is its IsConfirm. Saves when it added.
  static void Create(DictionaryType type, int index, bool exist);

  static bool IsExist(DictionaryType type, int dic_index);
  // The list position of a pet kind or character number, and back; -1 outside the tables.
  static int IndexToDicIndex(DictionaryType type, int index);
  static int DicIndexToIndex(DictionaryType type, int dic_index);
};
