#pragma once
// The secrets of the cipher utilities, read once from "Settings/Cipher" (resources/Settings/Cipher.json)
// and checked for their forms. A missing or malformed file is one error line and no settings at all:
// every sealing then fails rather than fall back to a value built into the program.
#include <optional>
#include <string>
#include <string_view>

struct CipherSettings {
  std::string envelopeKey;     // 32 ASCII letters and digits
  std::string envelopeIV;      // 16 ASCII letters and digits
  std::string firstKeyWord;    // 6 letters
  std::string lastKeyWord;     // 2 letters
  std::string localKeyPhrase;  // 16 lower-case letters
  std::string desKey;          // 8 digits
  std::string rc4KeyPhrase;    // 26 letters or '?'
  std::string checkSalt;       // 13 letters
  int sIntMask = 0;            // 1 to 255

  // The checked settings, read on first use; null when the file is missing or malformed.
  static const CipherSettings* Current();
  // Reads the settings file again (tests that replaced it, tools).
  static void Reload();
  // Takes the settings from a JSON text in place of the file (tests).
  static void UseText(std::string_view json);
  // The settings from a JSON text, or nothing with the reason.
  static std::optional<CipherSettings> Parse(std::string_view json, std::string& why);
};
