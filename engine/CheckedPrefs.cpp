/*
 * Stores each value beside two companion entries that let a later read tell whether it still is
 * what was written. Write picks a key string, then stores the value, the picked index and an MD5
 * of the value mixed with the secrets, all in one batch; Passes rebuilds that MD5 from the stored
 * index and compares. The private key, the key strings and a memo of the last text writes live in
 * one Secrets object for the whole process, filled from the settings on first use unless Configure
 * came earlier.
 */
#include "engine/CheckedPrefs.h"

#include <unordered_map>

#include "engine/Crypto.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SeededRandom.h"

namespace engine {
namespace {

constexpr std::string_view kSettingsPath = "Settings/SaveCheck";
constexpr std::string_view kStringKind = "string";
constexpr std::string_view kIntKind = "int";

struct Secrets {
  bool loaded = false;
  std::string privateKey;
  std::array<std::string, 5> keys;
  // Which key string a write uses carries no meaning; its own generator keeps the game's shared
  // random sequence untouched by saves.
  SeededRandom pick{20260302u};
  // The check text this process last wrote for each text value, so that rewriting a value that has
  // not changed (a save rewrites every key) can leave all three entries as they are.
  std::unordered_map<std::string, std::pair<int, std::string>> written;  // key index and check text
};

Secrets& TheSecrets() {
  static Secrets secrets;
  return secrets;
}

void LoadSettings(Secrets& secrets) {
  // Set before the load can fail, so missing settings are logged once and not looked up again on
  // every read or write.
  secrets.loaded = true;
  // The memo holds checks made with the old secrets; if kept, it would let Write skip values whose
  // checks no longer match.
  secrets.written.clear();
  secrets.privateKey.clear();
  secrets.keys = {};
  const auto text = Resources::LoadText(kSettingsPath);
  const auto parsed = text ? json::Parse(*text, "save check settings") : std::nullopt;
  const Json& keys = parsed ? json::Get(*parsed, "keys") : Json();
  if (!parsed || !parsed->is_object() || !keys.is_array() || keys.size() != secrets.keys.size()) {
    Log::Error("CheckedPrefs: settings '" + std::string(kSettingsPath) +
               "' are missing or malformed; check values use empty key strings");
    return;
  }
  secrets.privateKey = json::GetString(*parsed, "privateKey");
  for (std::size_t i = 0; i < secrets.keys.size(); ++i) secrets.keys[i] = json::ToString(keys[i]);
}

Secrets& Loaded() {
  Secrets& secrets = TheSecrets();
  if (!secrets.loaded) LoadSettings(secrets);
  return secrets;
}

// The parts are joined without separators in this fixed order, so changing the order or a kind
// name makes the checks already stored fail. The kind keeps the text "5" and the number 5 apart,
// since each hashes a different string. keyIndex must already lie in 0..4.
std::string CheckValue(std::string_view kind, int keyIndex, std::string_view value) {
  const Secrets& secrets = Loaded();
  std::string text;
  text.reserve(kind.size() + secrets.privateKey.size() + secrets.keys[keyIndex].size() + value.size());
  text.append(kind).append(secrets.privateKey).append(secrets.keys[keyIndex]).append(value);
  return Crypto::Md5Hex(text);
}

void Write(std::string_view key, std::string_view kind, std::string_view value) {
  Secrets& secrets = Loaded();
  const std::string checkName = CheckedPrefs::CheckName(key);
  if (kind == kStringKind) {
    // Unchanged since this process wrote it, check included: nothing to write.
    const auto last = secrets.written.find(std::string(key));
    // All three entries must still match the memo, since they can also be changed or deleted
    // through Prefs directly. The fallback -1 is no valid index, so a missing index entry leads to
    // a full write.
    if (last != secrets.written.end() && Prefs::HoldsString(key, value) &&
        Prefs::HoldsString(checkName, last->second.second) &&
        Prefs::GetInt(CheckedPrefs::UsedKeyName(key), -1) == last->second.first)
      return;
  }
  const int keyIndex = secrets.pick.Range(0, static_cast<int>(secrets.keys.size()));
  // One commit for the three entries: a crash never leaves a value beside a stale check.
  Prefs::Batch batch;
  // A number arrives as the text SetInt made of it, so the check covers the same digits that
  // TryGetInt rebuilds with std::to_string.
  if (kind == kIntKind)
    Prefs::SetInt(key, std::stoi(std::string(value)));
  else
    Prefs::SetString(key, value);
  Prefs::SetInt(CheckedPrefs::UsedKeyName(key), keyIndex);
  std::string check = CheckValue(kind, keyIndex, value);
  Prefs::SetString(checkName, check);
  // Only text is remembered; a number is written in full each time, under a newly picked index.
  if (kind == kStringKind) secrets.written[std::string(key)] = {keyIndex, std::move(check)};
}

bool Passes(std::string_view key, std::string_view kind, std::string_view value) {
  const std::string usedKey = CheckedPrefs::UsedKeyName(key);
  const std::string checkKey = CheckedPrefs::CheckName(key);
  if (!Prefs::HasKey(usedKey) || !Prefs::HasKey(checkKey)) return false;
  const int keyIndex = Prefs::GetInt(usedKey, -1);
  // A stored index outside 0..4 is refused here, before CheckValue uses it to reach into the keys.
  if (keyIndex < 0 || keyIndex >= static_cast<int>(Loaded().keys.size())) return false;
  return Prefs::GetString(checkKey) == CheckValue(kind, keyIndex, value);
}

}  // namespace

std::string CheckedPrefs::UsedKeyName(std::string_view key) { return std::string(key) + "_used_key"; }
std::string CheckedPrefs::CheckName(std::string_view key) { return std::string(key) + "_encryption_check"; }

void CheckedPrefs::SetString(std::string_view key, std::string_view value) { Write(key, kStringKind, value); }

void CheckedPrefs::SetInt(std::string_view key, int value) { Write(key, kIntKind, std::to_string(value)); }

std::optional<std::string> CheckedPrefs::TryGetString(std::string_view key) {
  // Two different fallbacks tell a text value from a value of the other kind.
  std::string value = Prefs::GetString(key, "a");
  if (value != Prefs::GetString(key, "b")) return std::nullopt;
  if (!Passes(key, kStringKind, value)) return std::nullopt;
  return value;
}

std::optional<int> CheckedPrefs::TryGetInt(std::string_view key) {
  const int value = Prefs::GetInt(key, 0);
  // A missing key answers 0 and then 1 and is turned away; a stored 0 answers 0 twice and goes on
  // to its check.
  if (value != Prefs::GetInt(key, 1)) return std::nullopt;
  if (!Passes(key, kIntKind, std::to_string(value))) return std::nullopt;
  return value;
}

std::string CheckedPrefs::GetString(std::string_view key, std::string_view fallback) {
  auto value = TryGetString(key);
  return value ? std::move(*value) : std::string(fallback);
}

int CheckedPrefs::GetInt(std::string_view key, int fallback) { return TryGetInt(key).value_or(fallback); }

bool CheckedPrefs::HasKey(std::string_view key) { return Prefs::HasKey(key); }

void CheckedPrefs::DeleteKey(std::string_view key) {
  Prefs::Batch batch;
  Prefs::DeleteKey(key);
  Prefs::DeleteKey(UsedKeyName(key));
  Prefs::DeleteKey(CheckName(key));
}

void CheckedPrefs::Configure(std::string privateKey, std::array<std::string, 5> keyStrings) {
  Secrets& secrets = TheSecrets();
  // Marks the secrets as loaded, so the next access does not replace them with the settings file.
  secrets.loaded = true;
  secrets.written.clear();
  secrets.privateKey = std::move(privateKey);
  secrets.keys = std::move(keyStrings);
}

void CheckedPrefs::ReloadSettings() { LoadSettings(TheSecrets()); }

}  // namespace engine
