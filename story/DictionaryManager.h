#pragma once
// The pet and character dictionary.
//
// First version: the dictionary's saved list, kept as it was loaded, so that every save writes it
// back unchanged. The entries and their operations arrive with the dictionary.
#include <string>
#include <string_view>

#include "engine/Json.h"

struct DictionaryManager {
  static constexpr std::string_view SaveKey = "User3";

  // Builds the dictionary JSON {"list": [...]}, stores it under "User3" and returns it.
  static std::string GetData();
  // Rebuilds it from `server_data`, or from the stored "User3" when that is empty; a text that is
  // not a JSON object leaves it empty.
  static void Load(const std::string& server_data);

  static engine::Json list;
};
