// The local save as a player's device holds it: "User1" (the profile), "User2" (the pets), "User4"
// (stages) and "User5" (skins), each with or without a valid check value. Whatever is stored, the
// start-up load gives a profile, reading the profile writes none of the save keys, and the save the
// game writes from it loads back into the same save.
#include <array>
#include <string>

#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/DictionaryManager.h"

namespace {

constexpr std::array<std::string_view, 5> kSaveKeys = {"User1", "User2", "User3", "User4", "User5"};

// The save keys with their companions, as stored.
std::string StoredSave() {
  std::string all;
  for (std::string_view key : kSaveKeys)
    for (const std::string& name : {std::string(key), engine::CheckedPrefs::UsedKeyName(key),
                                    engine::CheckedPrefs::CheckName(key)})
      all += name + "=" + engine::Prefs::GetString(name, "<none>") + std::to_string(engine::Prefs::GetInt(name, -9)) + "\n";
  return all;
}

// The four fuzzed keys' saved texts, and with `dictionary` the dictionary's too.
std::string SavedTexts(bool dictionary) {
  std::string all;
  for (std::string_view key : kSaveKeys)
    if (dictionary || key != DictionaryManager::SaveKey) all += engine::CheckedPrefs::GetString(key, "<none>") + "\n";
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::Bytes(data, size);
  // One bit a key: whether its check value is the game's own or a damaged one.
  const unsigned checks = fuzz::TakeChoice(input);
  const auto parts = fuzz::SplitParts(input, 4);

  auto engine = fuzz::FreshEngine();
  engine::CheckedPrefs::ReloadSettings();
  engine::Application::version = "3.8.1";
  UserManager::user.reset();
  PetManager::Pets.clear();
  DictionaryManager::dictionaryList.clear();
  const std::array<std::string_view, 4> keys = {"User1", "User2", "User4", "User5"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (parts[i].empty() && (checks >> (i + 4) & 1)) continue;  // a key never written
    engine::CheckedPrefs::SetString(keys[i], parts[i]);
    if (!(checks >> i & 1)) engine::Prefs::SetString(engine::CheckedPrefs::CheckName(keys[i]), "0123456789abcdef");
  }

  const std::string before = StoredSave();
  UserManager::Load();
  fuzz::Check(UserManager::user != nullptr, "a load always gives a profile");
  fuzz::CheckSame(before, StoredSave(), "reading the profile writes none of the save keys");

  UserManager::LoadLocalSave();
  UserManager::Save(false);
  const std::string saved = SavedTexts(false);
  UserManager::LoadLocalSave();
  UserManager::Save(false);
  fuzz::CheckSame(saved, SavedTexts(false), "a save loads back into the same save");
  // Without a stored dictionary none is restored until the next start, which the first save makes
  // possible; from then on the dictionary too comes back as saved.
  const std::string all = SavedTexts(true);
  UserManager::LoadLocalSave();
  UserManager::Save(false);
  fuzz::CheckSame(all, SavedTexts(true), "a save loads back into the same save, dictionary included");

  UserManager::user.reset();
  PetManager::Pets.clear();
  DictionaryManager::dictionaryList.clear();
  return 0;
}
