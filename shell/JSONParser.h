#pragma once
// A JSON object kept as text under a plain stored setting. No caller in the game at present.
#include <string_view>

#include "engine/Json.h"

struct JSONParser {
  static void setDictionary(std::string_view key, const engine::Json& obj);
  // An empty object when the key is missing or empty or its text does not decode to an object.
  static engine::Json getDictionary(std::string_view key);
};
