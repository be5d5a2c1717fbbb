/*
 * Stores a JSON object as text in the preferences and reads it back.
 */
#include "shell/JSONParser.h"

#include "engine/Prefs.h"

void JSONParser::setDictionary(std::string_view key, const engine::Json& obj) {
  engine::Prefs::SetString(key, obj.dump());
}

engine::Json JSONParser::getDictionary(std::string_view key) {
  const std::string text = engine::Prefs::GetString(key);
  if (text.empty()) return engine::Json::object();
  auto parsed = engine::json::Parse(text, key);
  // The parse result must be tested first, since is_object() dereferences it.
  if (!parsed || !parsed->is_object()) return engine::Json::object();
  return *parsed;
}
