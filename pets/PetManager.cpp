/*
 * Holds the player's pets and turns them into saved text and back. Load fills the list from the
 * server's text or the local copy, then adds pets owed for cleared quests and makes sure that one
 * pet exists. GetData writes the list out again, reusing its last text while nothing has changed.
 * Changes to the list or a name ask UserManager to save, and skin changes are also passed on to
 * the scene through PetSkinManager.
 */
#include "pets/PetManager.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/JsonWriter.h"
#include "engine/Log.h"
#include "engine/text/TextEncoding.h"
#include "pets/PetCV.h"
#include "pets/PetSkinManager.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/Utilities.h"
#include "story/AchievementManager.h"
#include "story/QuestDataLoader.h"

// The pets are held by pointer, so a Pet* given out stays valid while the list grows, until that
// pet is deleted or Load clears the list.
std::vector<std::shared_ptr<Pet>> PetManager::Pets;

namespace {

// Used for both reading and writing actTime; with a changed format, older saves would be read as
// having no time.
constexpr std::string_view kTimeFormat = "yyyyMMddHHmmss";
// Field of a quest row naming the pet its clearing gives (-1 none).
constexpr std::size_t kQuestPetField = 8;

engine::DateTime Now() { return BackendManager::DateTimeNow(); }

// Accepts only a text that is a number from end to end: "-1" passes, while "", " 3", "12a" and a
// value too large for int give nothing.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keys in the order the stored texts have them (sorted, as a JSON tree writes its objects).
void WriteSkins(engine::JsonWriter& w, const std::vector<PetSkin>& skins) {
  w.BeginArray();
  for (const PetSkin& skin : skins)
    w.BeginObject().Int("e", skin.equip ? 1 : 0).Int("i", skin.index).Int("t", static_cast<int>(skin.type)).EndObject();
  w.EndArray();
}

}  // namespace

// Builds a pet from one saved entry and fills missing fields with defaults, so an incomplete entry
// still gives a pet.
std::shared_ptr<Pet> PetManager::ReadPet(const engine::Json& saved) {
  using namespace engine::json;
  const std::string code = GetString(saved, "code");
  const int index = GetInt(saved, "index");
  std::string name;
  if (Has(saved, "name")) {
    name = engine::TextEncoding::RoundTrip(GetString(saved, "name"));
  } else {
    name = PetCV::GetName(index, false);
    engine::Log::Warning("PetManager: pet " + code + " was saved without a name; it takes its kind's name");
  }
  // A save without a language takes the current one.
  const Language language =
      Has(saved, "nameLang") ? static_cast<Language>(GetInt(saved, "nameLang"))
                             : Localization::CurrentLanguage();
  const engine::DateTime now = Now();
  // A missing or unreadable time counts as one day ago.
  engine::DateTime actTime = now.AddDays(-1);
  if (Has(saved, "actTime")) {
    const std::string text = GetString(saved, "actTime");
    if (auto parsed = engine::DateTime::ParseExact(text, kTimeFormat))
      actTime = *parsed;
    else
      engine::Log::Warning("PetManager: pet " + code + " has an unreadable actTime \"" + text + "\"; read as missing");
  }
  // Without a stored type it is worked out from the time: 1 while less than PetActionWaitSecond
  // has passed since the last care, else 0. The default time above gives 86400 seconds, so 0
  // unless the wait is longer than a day.
  const int actType = Has(saved, "actType") ? GetInt(saved, "actType")
                                            : ((now - actTime).TotalSeconds() < PetCV::PetActionWaitSecond ? 1 : 0);
  auto flag = [&](std::string_view key) { return GetInt(saved, key) != 0; };
  return std::make_shared<Pet>(code, index, std::move(name), language, flag("act1"), flag("act2"), flag("act3"),
                               flag("act4"), flag("confirm"), actType, actTime, Get(saved, "skin"));
}

// Text from the server wins; the local copy is read only when that text is empty. Clearing the
// list ends the life of pets held only by it, so a Pet* from before the call must not be kept.
void PetManager::Load(const std::string& server_data) {
  Pets.clear();
  const std::string text = server_data.empty() ? engine::CheckedPrefs::GetString(SaveKey) : server_data;
  std::optional<engine::Json> parsed;
  // Lone surrogate escapes are replaced before the text reaches the parser.
  if (!text.empty()) parsed = engine::json::Parse(engine::json::ReplaceLoneSurrogateEscapes(text), SaveKey);
  // With no usable text the player starts with a pet of kind 0, and cleared quests are not looked
  // at on this path.
  if (!parsed || !parsed->is_object()) {
    Create(0, true);
    return;
  }
  const engine::Json& list = engine::json::Get(*parsed, "list");
  // Here the save itself was readable, so pets owed for cleared quests are added after the first
  // one.
  if (!list.is_array() || list.empty()) {
    Create(0, true);
    RestorePet();
    return;
  }
  for (const engine::Json& saved : list) {
    if (saved.is_null()) continue;
    if (!saved.is_object()) {
      engine::Log::Warning("PetManager: a saved pet that is not an object was skipped");
      continue;
    }
    Pets.push_back(ReadPet(saved));
  }
  // Has to follow the loop, because RestorePet adds only the kinds that are not in the list yet.
  RestorePet();
  // A list of nothing but skipped entries must not leave the player without a pet.
  if (Pets.empty()) Create(0, true);
}

namespace {

// What a pet's saved entry is made of. A save compares the pets as they are with the copy it last
// wrote from, and writes the list again only when something in it changed.
struct PetSaveFields {
  std::string Code;
  int Index = 0;
  std::string CustomName;
  Language SavedNameLanguage = Language::Korean;
  bool IsCompleteEatGame = false, IsCompleteWashGame = false, IsCompletePlayGame = false, IsCompleteStrokeGame = false;
  bool IsConfirmInUI = false;
  engine::DateTime ActCompleteTime;
  int CurrentActType = 0;
  std::vector<PetSkin> skins;
};

// Returns a tuple of references, so comparing two results compares the fields and assigning one
// copies them. It serves both Pet and PetSaveFields because their members share names. A new saved
// field belongs in the struct, here and in WritePets; left out here, a change to it would not lead
// to a new text.
template <typename P>
auto SavedFieldsOf(P& p) {
  return std::tie(p.Code, p.Index, p.CustomName, p.SavedNameLanguage, p.IsCompleteEatGame, p.IsCompleteWashGame,
                  p.IsCompletePlayGame, p.IsCompleteStrokeGame, p.IsConfirmInUI, p.ActCompleteTime, p.CurrentActType,
                  p.skins);
}

std::string WritePets(const std::vector<PetSaveFields>& pets) {
  // Written straight to text (no tree), keys in the order the stored texts have them (sorted, as a
  // JSON tree writes its objects).
  engine::JsonWriter w;
  // Only a size guess to spare reallocations; a longer text still fits.
  w.Reserve(256 + pets.size() * 256);
  w.BeginObject().Key("list").BeginArray();
  for (const PetSaveFields& pet : pets) {
    w.BeginObject()
        .Int("act1", pet.IsCompleteEatGame ? 1 : 0)
        .Int("act2", pet.IsCompleteWashGame ? 1 : 0)
        .Int("act3", pet.IsCompletePlayGame ? 1 : 0)
        .Int("act4", pet.IsCompleteStrokeGame ? 1 : 0)
        .TextReplacingInvalid("actTime", pet.ActCompleteTime.ToString(kTimeFormat))
        .Int("actType", pet.CurrentActType)
        .TextReplacingInvalid("code", pet.Code)
        .Int("confirm", pet.IsConfirmInUI ? 1 : 0)
        .Int("index", pet.Index)
        // A name set from outside may hold bytes that are not UTF-8; they are written as U+FFFD
        // rather than failing the whole save.
        .TextReplacingInvalid("name", pet.CustomName)
        .Int("nameLang", static_cast<int>(pet.SavedNameLanguage))
        .Key("skin");
    WriteSkins(w, pet.skins);
    w.EndObject();
  }
  w.EndArray().EndObject();
  return w.Take();
}

}  // namespace

// The statics keep the last written copy and its text between calls. Any difference in a field, in
// the order of the pets or in their number makes the text anew.
std::string PetManager::GetData() {
  static std::vector<PetSaveFields> saved;
  static std::string savedText;
  static bool written = false;
  // Without `written`, a first call with no pets would match the empty copy and return an empty
  // text instead of an empty list.
  bool same = written && saved.size() == Pets.size();
  for (std::size_t i = 0; same && i < Pets.size(); ++i) same = SavedFieldsOf(saved[i]) == SavedFieldsOf(*Pets[i]);
  if (!same) {
    saved.resize(Pets.size());
    // Copies the values, skins included, so later edits to the pets show up as differences.
    for (std::size_t i = 0; i < Pets.size(); ++i) SavedFieldsOf(saved[i]) = SavedFieldsOf(*Pets[i]);
    savedText = WritePets(saved);
    written = true;
  }
  std::string text = savedText;
  // The local copy is stored on every call, also when the text was reused.
  engine::CheckedPrefs::SetString(SaveKey, text);
  return text;
}

// Does not check whether the kind is already owned; RestorePet does that before it calls. Returns
// null when no code is left, otherwise a pointer that Pets owns.
Pet* PetManager::Create(int index, bool isConfirm) {
  auto code = Pet::New();
  if (!code) {
    engine::Log::Error("PetManager: all " + std::to_string(Pet::CodeCount) + " pet codes are taken; no pet of kind " +
                       std::to_string(index) + " was made");
    return nullptr;
  }
  Pets.push_back(std::make_shared<Pet>(index, isConfirm, std::move(*code)));
  Pet* pet = Pets.back().get();
  // The pet is already in the list here, so a save made now can include it.
  UserManager::Save(false);
  return pet;
}

// Gives the pets that cleared quests promise and the list lacks. A deleted pet of such a kind
// therefore comes back when this runs again.
void PetManager::RestorePet() {
  if (!UserManager::user) return;
  // The quests of a group are cleared in any order, so the cleared list names the rows to read.
  const std::vector<int> cleared = UserManager::user->ClearedQuestList;
  // Runs over a copy of the list, since Create asks for a save of the user inside the loop.
  for (const int quest : cleared) {
    const auto row = QuestDataLoader::LoadData(quest);
    // The pet is field 8, so a row needs at least nine fields.
    if (!row || row->size() <= kQuestPetField) continue;
    const auto kind = ParseInt((*row)[kQuestPetField]);
    if (!kind || *kind < 0) continue;
    if (*kind >= PetCV::FullCount) {
      engine::Log::Warning("PetManager: quest " + std::to_string(quest + 1) + " promises an unknown pet kind " +
                           std::to_string(*kind));
      continue;
    }
    // Tested anew for each quest, so two quests naming the same kind give one pet.
    if (!IsExist(*kind)) Create(*kind, true);
  }
}

bool PetManager::IsExist(int index) { return GetMyPet(index) != nullptr; }

// Can exceed 1, because Create allows several pets of one kind.
int PetManager::Count(int index) {
  return static_cast<int>(std::count_if(Pets.begin(), Pets.end(), [index](const auto& pet) { return pet->Index == index; }));
}

int PetManager::PetCount() { return static_cast<int>(Pets.size()); }

// With several pets of the kind, the first in the list is returned.
Pet* PetManager::GetMyPet(int index) {
  for (const auto& pet : Pets)
    if (pet->Index == index) return pet.get();
  return nullptr;
}

Pet* PetManager::GetMyPet(std::string_view code) {
  for (const auto& pet : Pets)
    if (pet->Code == code) return pet.get();
  return nullptr;
}

// Gives the position in the list, not the kind; -1 for an empty or unknown code.
int PetManager::PetIndex(std::string_view code) {
  if (code.empty()) return -1;
  for (std::size_t i = 0; i < Pets.size(); ++i)
    if (Pets[i]->Code == code) return static_cast<int>(i);
  return -1;
}

// The current language is kept beside the name. An unknown code changes nothing and asks for no
// save.
void PetManager::SetName(std::string_view code, const std::string& name) {
  Pet* pet = GetMyPet(code);
  if (!pet) return;
  pet->CustomName = name;
  pet->SavedNameLanguage = Localization::CurrentLanguage();
  UserManager::Save(false);
}

std::string PetManager::GetName(int index) {
  const Pet* pet = GetMyPet(index);
  return pet ? pet->CustomName : std::string();
}

void PetManager::Delete(const Pet* target) {
  if (!target) return;
  // Copied first, because erasing can destroy the pet that target points to while codes are still
  // being compared.
  const std::string code = target->Code;
  std::erase_if(Pets, [&code](const auto& pet) { return pet->Code == code; });
  UserManager::Save(false);
}

// Returns a kind, not a position, so a kind owned twice is drawn twice as often. Without pets it
// gives 0.
int PetManager::MyPetRandomIndex() {
  if (Pets.empty()) return 0;
  return Pets[static_cast<std::size_t>(Utilities::RandomValue(0, PetCount()))]->Index;
}

// A new skin is put on at once, and the achievement check comes after the skin has been added, so
// that it can be counted.
void PetManager::AddSkin(Pet* target, PetSkinType type, int index) {
  if (!target) return;
  target->AddSkin(type, index);
  EquipSkin(target, type, index);
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->CheckPetSkinCount();
}

// The pet's own data changes first and the scene follows only if a PetSkinManager exists, so skins
// can be equipped without one.
void PetManager::EquipSkin(Pet* target, PetSkinType type, int index) {
  if (!target) return;
  target->EquipSkin(type, index, true);
  if (PetSkinManager* skins = PetSkinManager::Instance()) skins->Equip(target, type, index, true);
}

// The scene is told only the type to take off, while the pet's data also needs the index.
void PetManager::UnEquipSkin(Pet* target, PetSkinType type, int index) {
  if (!target) return;
  target->UnEquipSkin(type, index, true);
  if (PetSkinManager* skins = PetSkinManager::Instance()) skins->UnEquip(target, type, true);
}

// For an owned kind this is the pet's live list, so edits change the pet. The fallback is one
// shared list, and the next call that needs it empties it for earlier holders too.
std::vector<PetSkin>& PetManager::GetSkinList(int petIndex) {
  if (Pet* pet = GetMyPet(petIndex)) return pet->skins;
  // A fresh empty list each time: what a caller adds to it belongs to no pet.
  static std::vector<PetSkin> none;
  none.clear();
  return none;
}

// The pointer is compared with the owned pets before it is followed, so a pet no longer in the
// list gives an empty result. The skins returned are copies.
std::vector<PetSkin> PetManager::GetSkinListOfType(const Pet* pet, PetSkinType type) {
  std::vector<PetSkin> list;
  if (!pet || std::none_of(Pets.begin(), Pets.end(), [pet](const auto& owned) { return owned.get() == pet; }))
    return list;
  for (const PetSkin& skin : pet->skins)
    if (skin.type == type) list.push_back(skin);
  return list;
}

// Counts equipped and unequipped skins alike: pets with 3 and 2 skins give 5.
int PetManager::GetSkinFullCount() {
  int count = 0;
  for (const auto& pet : Pets) count += static_cast<int>(pet->skins.size());
  return count;
}
