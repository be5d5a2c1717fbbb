/*
 * Loads the cipher settings once, checks them strictly and hands out one shared copy. Current
 * reads the file on first use, Reload reads it again and UseText installs a given text instead;
 * the text from either source goes through Install and Parse. A failure at any point clears the
 * settings and logs one error, and Current then returns null.
 */
#include "profile/CipherSettings.h"

#include <cctype>
#include <functional>
#include <memory>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr std::string_view kPath = "Settings/Cipher";

struct Loaded {
  // Set after failed attempts too, so a missing or malformed file is not read and logged again on
  // every Current call.
  bool read = false;
  std::unique_ptr<CipherSettings> settings;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

bool AllOf(const std::string& text, const std::function<bool(unsigned char)>& ok) {
  // Unsigned, so bytes above 127 stay positive and fail the range checks below. An empty text
  // passes, which is why Parse also compares the length.
  for (unsigned char c : text)
    if (!ok(c)) return false;
  return true;
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

void Install(std::string_view json, const std::string& source) {
  Loaded& loaded = State();
  loaded.read = true;
  // Parse words its reason to follow the source, as in "settings given name no text 'desKey';
  // nothing can be sealed".
  std::string why;
  auto parsed = CipherSettings::Parse(json, why);
  if (!parsed) {
    loaded.settings.reset();
    engine::Log::Error("CipherSettings: " + source + " " + why + "; nothing can be sealed");
    return;
  }
  loaded.settings = std::make_unique<CipherSettings>(std::move(*parsed));
}

void ReadFile() {
  // Looked for first, so a missing file is the one error line below and no warning beside it.
  const auto text = engine::Resources::HasText(kPath) ? engine::Resources::LoadText(kPath) : std::nullopt;
  if (!text) {
    State().read = true;
    State().settings.reset();
    engine::Log::Error("CipherSettings: settings '" + std::string(kPath) + "' are missing; nothing can be sealed");
    return;
  }
  Install(*text, "settings '" + std::string(kPath) + "'");
}

}  // namespace

std::optional<CipherSettings> CipherSettings::Parse(std::string_view json, std::string& why) {
  // Parsed quietly: the caller writes the one error line.
  const auto parsed = std::optional<engine::Json>(engine::Json::parse(json.begin(), json.end(), nullptr, false));
  if (parsed->is_discarded() || !parsed->is_object()) {
    why = "are not a JSON object";
    return std::nullopt;
  }
  CipherSettings settings;
  struct Field {
    const char* name;
    // Points into the settings being built, so the loop fills them directly. If a later field
    // fails, the partly filled object is dropped.
    std::string* value;
    std::size_t length;
    bool (*ok)(unsigned char);
    const char* form;
  };
  const Field fields[] = {
      {"envelopeKey", &settings.envelopeKey, 32, IsAsciiLetterOrDigit, "32 ASCII letters and digits"},
      {"envelopeIV", &settings.envelopeIV, 16, IsAsciiLetterOrDigit, "16 ASCII letters and digits"},
      {"firstKeyWord", &settings.firstKeyWord, 6, IsAsciiLetter, "6 letters"},
      {"lastKeyWord", &settings.lastKeyWord, 2, IsAsciiLetter, "2 letters"},
      {"localKeyPhrase", &settings.localKeyPhrase, 16, [](unsigned char c) { return c >= 'a' && c <= 'z'; },
       "16 lower-case letters"},
      {"desKey", &settings.desKey, 8, IsAsciiDigit, "8 digits"},
      {"rc4KeyPhrase", &settings.rc4KeyPhrase, 26, [](unsigned char c) { return IsAsciiLetter(c) || c == '?'; },
       "26 letters or '?'"},
      {"checkSalt", &settings.checkSalt, 13, IsAsciiLetter, "13 letters"},
  };
  for (const Field& field : fields) {
    const engine::Json& value = engine::json::Get(*parsed, field.name);
    if (!value.is_string()) {
      why = std::string("name no text '") + field.name + "'";
      return std::nullopt;
    }
    *field.value = value.get<std::string>();
    // Exact length and allowed characters must both hold: a desKey of "1234567" fails on length,
    // "1234567a" on its last character.
    if (field.value->size() != field.length || !AllOf(*field.value, field.ok)) {
      why = std::string("give '") + field.name + "' the wrong form (it must be " + field.form + ")";
      return std::nullopt;
    }
  }
  const engine::Json& mask = engine::json::Get(*parsed, "sIntMask");
  // The range is tested on the wide type before the cast to int, so a huge number cannot wrap into
  // range. A value written as 1.0 is not an integer here and is refused.
  if (!mask.is_number_integer() || mask.get<long long>() < 1 || mask.get<long long>() > 255) {
    why = "give 'sIntMask' the wrong form (it must be a whole number from 1 to 255)";
    return std::nullopt;
  }
  settings.sIntMask = static_cast<int>(mask.get<long long>());
  return settings;
}

const CipherSettings* CipherSettings::Current() {
  if (!State().read) ReadFile();
  // The object belongs to State. Reload and UseText replace or drop it, so callers must not keep
  // the pointer across them.
  return State().settings.get();
}

void CipherSettings::Reload() { ReadFile(); }

void CipherSettings::UseText(std::string_view json) { Install(json, "settings given"); }
