#pragma once
// Stored settings with a check value: each value is kept plain under its key, beside two companions,
// "<key>_used_key" (which of five key strings the write picked) and "<key>_encryption_check" (the
// lower-case hex MD5 of the value's kind, a private key, the picked key string and the value). A read
// answers the stored value only when the check still matches, so a value edited outside the game
// reads as the caller's default.
//
// The private key and the five key strings are settings read from "Settings/SaveCheck" (JSON:
// {"privateKey": text, "keys": [five texts]}) on first use.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CheckedPrefs {
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static int GetInt(std::string_view key, int fallback = 0);

  // The value when the key holds one that passes its check; nothing when missing or rejected.
  static std::optional<std::string> TryGetString(std::string_view key);
  static std::optional<int> TryGetInt(std::string_view key);
  // Whether a plain value is stored under the key, whatever its check says.
  static bool HasKey(std::string_view key);
  // Removes the value and its two companions.
  static void DeleteKey(std::string_view key);

  // Replaces the secrets (tests, tools); `ReloadSettings` reads the settings file again.
  static void Configure(std::string privateKey, std::array<std::string, 5> keyStrings);
  static void ReloadSettings();

  static std::string UsedKeyName(std::string_view key);
  static std::string CheckName(std::string_view key);
};

}  // namespace engine
