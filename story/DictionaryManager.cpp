#include "story/DictionaryManager.h"

#include <array>

#include "engine/CheckedPrefs.h"
#include "engine/Json.h"
#include "pets/PetCV.h"
#include "profile/UserManager.h"

std::vector<QuillbitDictionary> DictionaryManager::dictionaryList;

namespace {

// Pet kinds 0 to 19 by their list position; kinds 20 to 38 keep their number.
constexpr std::array<int, 20> kPetOrder{0, 4, 15, 2, 12, 8, 5, 14, 1, 7, 17, 16, 6, 19, 13, 18, 3, 9, 11, 10};
constexpr std::array<int, 6> kCharacterOrder{0, 1, 3, 5, 2, 4};

}  // namespace

std::string DictionaryManager::GetData() {
  engine::Json list = engine::Json::array();
  for (const QuillbitDictionary& entry : dictionaryList)
    list.push_back({{"t", static_cast<int>(entry.type)}, {"i", entry.Index}, {"show", entry.IsConfirm ? 1 : 0}});
  std::string text = engine::Json{{"list", std::move(list)}}.dump();
  engine::CheckedPrefs::SetString(SaveKey, text);
  return text;
}

void DictionaryManager::Load(const std::string& server_data) {
  dictionaryList.clear();
  const std::string text = server_data.empty() ? engine::CheckedPrefs::GetString(SaveKey) : server_data;
  const auto parsed = text.empty() ? std::nullopt : engine::json::Parse(text, SaveKey);
  if (!parsed || !parsed->is_object()) return;
  const engine::Json& list = engine::json::Get(*parsed, "list");
  if (!list.is_array()) return;
  for (const engine::Json& element : list) {
    if (!element.is_object()) continue;
    const auto type = static_cast<DictionaryType>(engine::json::GetInt(element, "t"));
    const int index = engine::json::GetInt(element, "i");
    if (IsExist(type, index)) continue;
    dictionaryList.push_back({type, index, engine::json::GetInt(element, "show") != 0});
  }
}

void DictionaryManager::Create(DictionaryType type, int index, bool exist) {
  // Dialogue number 5 is a pet, so the characters after it move down by one.
  if (type == DictionaryType::Character && index > 5) --index;
  const int dicIndex = IndexToDicIndex(type, index);
  if (dicIndex < 0 || IsExist(type, dicIndex)) return;
  dictionaryList.push_back({type, dicIndex, exist});
  UserManager::Save(false);
}

bool DictionaryManager::IsExist(DictionaryType type, int dic_index) {
  for (const QuillbitDictionary& entry : dictionaryList)
    if (entry.type == type && entry.Index == dic_index) return true;
  return false;
}

int DictionaryManager::IndexToDicIndex(DictionaryType type, int index) {
  switch (type) {
    case DictionaryType::Pet:
      if (index >= 0 && index < static_cast<int>(kPetOrder.size())) return kPetOrder[static_cast<std::size_t>(index)];
      return index >= 0 && index < PetCV::FullCount ? index : -1;
    case DictionaryType::Character:
      if (index >= 0 && index < static_cast<int>(kCharacterOrder.size()))
        return kCharacterOrder[static_cast<std::size_t>(index)];
      return -1;
  }
  return -1;
}

int DictionaryManager::DicIndexToIndex(DictionaryType type, int dic_index) {
  const int count = type == DictionaryType::Pet ? PetCV::FullCount : static_cast<int>(kCharacterOrder.size());
  for (int index = 0; index < count; ++index)
    if (IndexToDicIndex(type, index) == dic_index && dic_index >= 0) return index;
  return -1;
}
