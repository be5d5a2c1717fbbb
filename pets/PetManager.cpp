#include "pets/PetManager.h"

#include <algorithm>

#include "engine/CheckedPrefs.h"
#include "profile/UserManager.h"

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

void PetManager::Create(int index, bool isConfirm) {
  // A code one above the highest held keeps codes unique without a registry.
  int code = 0;
  for (const auto& pet : list) code = std::max(code, engine::json::GetInt(pet, "code") + 1);
  list.push_back(engine::Json{{"code", code}, {"index", index}, {"confirm", isConfirm ? 1 : 0}});
  UserManager::Save(false);
}
