/*
 * Keeps one list of found entries, keyed by family and list position, which the queries read and
 * the other calls edit. Create and Delete take pet kinds or character numbers and turn them into
 * positions through the order tables; the queries and texts take positions, and the texts turn
 * them back into numbers. Load fills the list from the saved text and then adds what the roster
 * and the cleared quests imply, so both must be loaded before it. Edits end in UserManager::Save.
 */
#include "story/DictionaryManager.h"

#include <algorithm>
#include <array>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/JsonWriter.h"
#include "profile/SavedText.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/DictionaryCV.h"
#include "story/QuestCV.h"
#include "story/QuestDataLoader.h"
#include "story/QuestLoadUIManager.h"

std::vector<QuillbitDictionary> DictionaryManager::dictionaryList;
std::function<void()> DictionaryManager::ConfirmCallback;

namespace {

// Pet kinds 0 to 19 by their list position; kinds 20 to 38 keep their number.
constexpr std::array<int, 20> kPetOrder{0, 4, 15, 2, 12, 8, 5, 14, 1, 7, 17, 16, 6, 19, 13, 18, 3, 9, 11, 10};
// List positions of character numbers 0 to 5, counted after Create has closed the gap at the pet
// speaker. Each position may stand here once only, or DicIndexToIndex could not find its way back.
constexpr std::array<int, 6> kCharacterOrder{0, 1, 3, 5, 2, 4};
// The dialogue's number of a pet speaker.
constexpr int kPetSpeaker = 5;
// A dialogue number, given to Create like the speakers of the quests; being below 5 it is not
// shifted and lands at position 2.
constexpr int kFirstStoryCharacter = 4;
constexpr int kTalkStep = 0;

// The pointer goes into dictionaryList itself, so it holds only until an entry is added or
// removed.
QuillbitDictionary* Find(DictionaryType type, int dic_index) {
  for (QuillbitDictionary& entry : DictionaryManager::dictionaryList)
    if (entry.type == type && entry.Index == dic_index) return &entry;
  return nullptr;
}

}  // namespace

std::string DictionaryManager::GetData() {
  // Written straight to text (no tree), keys sorted as the stored texts have them, and only when the
  // list changed: this runs on every save.
  static SavedText<std::vector<QuillbitDictionary>> saved;
  std::string text = saved.Get(dictionaryList, [](const std::vector<QuillbitDictionary>& list) {
    engine::JsonWriter w;
    w.Reserve(16 + list.size() * 24);
    w.BeginObject().Key("list").BeginArray();
    for (const QuillbitDictionary& entry : list)
      w.BeginObject().Int("i", entry.Index).Int("show", entry.IsConfirm ? 1 : 0).Int("t", static_cast<int>(entry.type)).EndObject();
    w.EndArray().EndObject();
    return w.Take();
  });
  // Stored on each call, also when the list is unchanged and the text is the kept one.
  engine::CheckedPrefs::SetString(SaveKey, text);
  return text;
}

void DictionaryManager::Load(const std::string& server_data) {
  dictionaryList.clear();
  const std::string text = server_data.empty() ? engine::CheckedPrefs::GetString(SaveKey) : server_data;
  const auto parsed = text.empty() ? std::nullopt : engine::json::Parse(text, SaveKey);
  if (!parsed || !parsed->is_object()) return;
  const engine::Json& list = engine::json::Get(*parsed, "list");
  if (list.is_array()) {
    for (const engine::Json& element : list) {
      if (!element.is_object()) continue;
      const auto type = static_cast<DictionaryType>(engine::json::GetInt(element, "t"));
      const int index = engine::json::GetInt(element, "i");
      // Looks in the list being filled, so of two equal elements the first one and its "show"
      // stay.
      if (IsExist(type, index)) continue;
      dictionaryList.push_back({type, index, engine::json::GetInt(element, "show") != 0});
    }
  }
  // Has to follow the saved entries: Create skips those already there, so a saved entry not yet
  // looked at keeps its new mark, and only missing ones come in as looked at.
  RestoreDictionary();
}

void DictionaryManager::RestoreDictionary() {
  for (const auto& pet : PetManager::Pets)
    if (pet) Create(DictionaryType::Pet, pet->Index, true);
  Create(DictionaryType::Character, kFirstStoryCharacter, true);
  if (!UserManager::user) return;
  // The cleared quests themselves: a group's quests are cleared in any order, so the first rows of
  // the file are not the cleared ones.
  std::vector<int> read;
  std::vector<engine::Json> steps;
  for (int quest : UserManager::user->ClearedQuestList) {
    // A quest listed twice is read once, which spares loading its row and steps again.
    if (std::find(read.begin(), read.end(), quest) != read.end()) continue;
    read.push_back(quest);
    const auto row = QuestDataLoader::LoadData(quest);
    if (!row) continue;
    // The vector is shared by all rounds of the loop, so the steps of the quest before must not
    // stay in it.
    steps.clear();
    QuestDataLoader::LoadQuestData((*row)[10], steps, quest);
    for (const engine::Json& step : steps) {
      if (QuestDataLoader::StepInt(step, "type") != kTalkStep) continue;
      const int character = QuestDataLoader::StepInt(step, "character");
      if (character != kPetSpeaker) Create(DictionaryType::Character, character, true);
    }
  }
}

void DictionaryManager::Create(DictionaryType type, int index, bool exist) {
  if (type == DictionaryType::Character) {
    if (index == kPetSpeaker) return;
    // Closes the gap left by the pet speaker: dialogue number 6 becomes 5, which kCharacterOrder
    // puts at position 4, while 4 stays 4 and goes to position 2.
    if (index > kPetSpeaker) --index;
  }
  const int dicIndex = IndexToDicIndex(type, index);
  // Leaving here for a known entry keeps its IsConfirm and avoids the alert and the save, so
  // Create can be called for the same kind again and again.
  if (dicIndex < 0 || IsExist(type, dicIndex)) return;
  dictionaryList.push_back({type, dicIndex, exist});
  if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance(); runner && runner->Go_Alert)
    runner->Go_Alert->SetActive(true);
  UserManager::Save(false);
}

void DictionaryManager::Confirm(DictionaryType type, int dic_index) {
  if (QuillbitDictionary* entry = Find(type, dic_index)) entry->IsConfirm = true;
  // The save comes before the callback, which therefore sees the entry already marked.
  UserManager::Save(false);
  if (ConfirmCallback) ConfirmCallback();
}

void DictionaryManager::Delete(DictionaryType type, int index) {
  const int dicIndex = IndexToDicIndex(type, index);
  std::erase_if(dictionaryList, [&](const QuillbitDictionary& e) { return e.type == type && e.Index == dicIndex; });
  UserManager::Save(false);
}

void DictionaryManager::DeleteAll() {
  dictionaryList.clear();
  UserManager::Save(false);
}

bool DictionaryManager::IsExist(DictionaryType type, int dic_index) { return Find(type, dic_index) != nullptr; }

bool DictionaryManager::IsConfirm(DictionaryType type, int dic_index) {
  const QuillbitDictionary* entry = Find(type, dic_index);
  // False for an entry the player does not have as well as for one not yet looked at.
  return entry && entry->IsConfirm;
}

bool DictionaryManager::IsConfirmAll() {
  // True for an empty list, so nothing found means nothing new.
  return std::all_of(dictionaryList.begin(), dictionaryList.end(), [](const auto& e) { return e.IsConfirm; });
}

bool DictionaryManager::IsConfirmAllOfType(DictionaryType type) {
  // Entries of the other family pass, so a family without entries counts as looked at.
  return std::all_of(dictionaryList.begin(), dictionaryList.end(),
                     [type](const auto& e) { return e.type != type || e.IsConfirm; });
}

// Character numbers are expected as Create leaves them, with the gap at 5 closed. For pets, kind 2
// gives position 15 from the table and kind 25 gives 25; the table holds each of 0 to 19 once, so
// the two ranges never share a position.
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
  if (dic_index < 0) return -1;
  const int count = DictionaryCV::FullCount(type);
  // Searches the forward mapping instead of keeping a second table, so a change of order is made
  // in one place. Pet position 15 is found at kind 2.
  for (int index = 0; index < count; ++index)
    if (IndexToDicIndex(type, index) == dic_index) return index;
  return -1;
}

std::string DictionaryManager::GetName(DictionaryType type, int dic_index) {
  if (!IsExist(type, dic_index)) return "???";
  // Names are kept by kind or character number, not by position, so the position is mapped back
  // first.
  const int index = DicIndexToIndex(type, dic_index);
  return type == DictionaryType::Pet ? PetCV::GetName(index, false) : QuestCV::ConvertToName(index);
}

std::string DictionaryManager::GetNote(DictionaryType type, int dic_index) {
  if (!IsExist(type, dic_index)) return "";
  const int index = DicIndexToIndex(type, dic_index);
  return type == DictionaryType::Pet ? PetCV::GetNote(index) : QuestCV::ConvertToNote(index);
}

std::string DictionaryManager::GetStory(DictionaryType type, int dic_index) {
  if (!IsExist(type, dic_index)) return "";
  const int index = DicIndexToIndex(type, dic_index);
  return type == DictionaryType::Pet ? PetCV::GetDescription(index) : QuestCV::ConvertToStory(index);
}
