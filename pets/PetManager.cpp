#include "pets/PetManager.h"

#include "engine/CheckedPrefs.h"

engine::Json PetManager::list = engine::Json::array();

std::string PetManager::GetData() {
  // Written around the list, which is not copied for it.
  std::string text = "{\"list\":" + list.dump() + "}";
  engine::CheckedPrefs::SetString(SaveKey, text);
  return text;
}

void PetManager::Load(const std::string& server_data) {
  const std::string text = server_data.empty() ? engine::CheckedPrefs::GetString(SaveKey) : server_data;
  const auto parsed = text.empty() ? std::nullopt : engine::json::Parse(text, SaveKey);
  const engine::Json& loaded = parsed ? engine::json::Get(*parsed, "list") : engine::Json();
  if (loaded.is_array() && !loaded.empty())
    list = loaded;
  else
    list = engine::Json::array({engine::Json{{"index", 0}, {"confirm", 1}}});
}
