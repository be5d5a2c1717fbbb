// Loading and saving the profile.
#include "profile/UserManager.h"

#include <charconv>

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "pets/PetManager.h"
#include "story/DictionaryManager.h"

std::unique_ptr<User> UserManager::user;

namespace {

// Keeps the unusable text where a person can still find it; the next save replaces "User1".
void KeepAside(const std::string& text, std::string_view why) {
  // There is one slot: a later rejected profile overwrites the one kept before.
  engine::CheckedPrefs::SetString(UserManager::RejectedUserKey, text);
  engine::Log::Warning("UserManager: stored profile " + std::string(why) + "; kept under \"" +
                       std::string(UserManager::RejectedUserKey) + "\" and starting a new player");
}

// Reads the array under "list" from a stored object. Damaged stage or skin text costs only that
// part: the profile still loads, with an empty list in its place.
engine::Json ListOf(std::string_view key) {
  const std::string text = engine::CheckedPrefs::GetString(key);
  if (text.empty()) return engine::Json::array();
  auto parsed = engine::json::Parse(text, key);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Warning("UserManager: \"" + std::string(key) + "\" is not a JSON object; read as empty");
    return engine::Json::array();
  }
  return engine::json::Get(*parsed, "list");
}

}  // namespace

void UserManager::Load() {
  user.reset();
  const auto stored = engine::CheckedPrefs::TryGetString(UserKey);
  if (!stored) {
    // An empty result from the checked read means either no key or a failed check, and HasKey
    // tells them apart. The text is then fetched through the unchecked Prefs, since the checked
    // read will not hand it over.
    if (engine::CheckedPrefs::HasKey(UserKey)) KeepAside(engine::Prefs::GetString(UserKey), "failed its check value");
    user = std::make_unique<User>();
    return;
  }
  std::optional<engine::Json> profile;
  if (!stored->empty()) profile = engine::json::Parse(*stored, UserKey);
  if (!profile || !profile->is_object()) {
    // Empty stored text also starts a new player, but there is nothing worth keeping aside.
    if (!stored->empty()) KeepAside(*stored, "is not a JSON object");
    user = std::make_unique<User>();
    return;
  }
  user = std::make_unique<User>(*profile, ListOf(StageKey), ListOf(SkinKey));
}

void UserManager::LoadLocalSave() {
  Load();
  PetManager::Load("");
  DictionaryManager::Load("");
  CreateSectionInformations();
  CheckTycoonUpgradeData();
  CheckStoryIntegrity();
}

std::string UserManager::GetData(UserDataSavingType type) {
  if (!user) return {};
  std::string text;
  switch (type) {
    case UserDataSavingType::User:
      text = user->ProfileJson();
      engine::CheckedPrefs::SetString(UserKey, text);
      break;
    case UserDataSavingType::Stage:
      text = user->StageJson();
      engine::CheckedPrefs::SetString(StageKey, text);
      break;
    case UserDataSavingType::Skin:
      text = user->SkinJson();
      engine::CheckedPrefs::SetString(SkinKey, text);
      break;
  }
  return text;
}

void UserManager::Save(bool IsServerBackup) {
  // All five keys in one commit: a crash leaves the previous save or this one, never a mix.
  std::string texts[5];
  {
    // The inner scope ends the batch before the backup is requested, so the upload never precedes
    // the local commit. The texts sent are the very strings GetData stored for the profile, stage
    // and skin parts.
    engine::Prefs::Batch batch;
    texts[0] = GetData(UserDataSavingType::User);
    texts[1] = PetManager::GetData();
    texts[2] = DictionaryManager::GetData();
    texts[3] = GetData(UserDataSavingType::Stage);
    texts[4] = GetData(UserDataSavingType::Skin);
  }
  // The backup goes up in the background; nobody waits for it.
  if (IsServerBackup && user)
    if (BackendManager* backend = BackendManager::Instance())
      backend->SaveData(texts[0], texts[1], texts[2], texts[3], texts[4]);
}

void UserManager::CheckStoryIntegrity() {
  if (user) user->CheckStoryIntegrity();
}

// Works on stored settings only and leaves `user` alone, so it belongs before loading: a profile
// already in memory would be written back by the next Save.
void UserManager::ResetToTheEarlyAccessDatas() {
  const auto guard = engine::CheckedPrefs::TryGetInt(ResetGuardKey);
  if (guard.value_or(0) > 0) return;
  // With a damaged guard and no valid profile this test fails, and the wipe goes ahead as if it
  // had never run.
  if (!guard && engine::CheckedPrefs::HasKey(ResetGuardKey) && engine::CheckedPrefs::TryGetString(UserKey)) {
    // A damaged guard beside a sound profile means the wipe ran already; never wipe a live save for it.
    engine::Log::Warning("UserManager: the wipe guard failed its check beside a valid profile; rewritten");
    engine::CheckedPrefs::SetInt(ResetGuardKey, 1);
    return;
  }
  const std::string& version = engine::Application::version;
  const std::size_t dot = version.find('.');
  int major = 0;
  // Parses the digits before the first dot: "2.1.0" gives 2 and continues, "1.9" gives 1 and
  // stops. Text without a leading number leaves 0 and stops too.
  std::from_chars(version.data(), version.data() + (dot == std::string::npos ? version.size() : dot), major);
  // The guard is not written on this exit, so a later update to major version 2 still gets its
  // wipe.
  if (major <= 1) return;
  engine::Log::Info("UserManager: wiping stored settings once for app version " + version);
  engine::Prefs::Batch batch;
  engine::Prefs::DeleteAll();
  // Must follow DeleteAll, which would erase the guard as well. Sharing the batch keeps a crash
  // from leaving wiped settings without it.
  engine::CheckedPrefs::SetInt(ResetGuardKey, 1);
}
