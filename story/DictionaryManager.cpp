#include "story/DictionaryManager.h"

#include "engine/CheckedPrefs.h"

engine::Json DictionaryManager::list = engine::Json::array();

std::string DictionaryManager::GetData() {
  // Written around the list, which is not copied for it.
  std::string text = "{\"list\":" + list.dump() + "}";
  engine::CheckedPrefs::SetString(SaveKey, text);
  return text;
}

void DictionaryManager::Load(const std::string& server_data) {
  const std::string text = server_data.empty() ? engine::CheckedPrefs::GetString(SaveKey) : server_data;
  const auto parsed = text.empty() ? std::nullopt : engine::json::Parse(text, SaveKey);
  const engine::Json& loaded = parsed && parsed->is_object() ? engine::json::Get(*parsed, "list") : engine::Json();
  list = loaded.is_array() ? loaded : engine::Json::array();
}
