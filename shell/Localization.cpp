/*
 * Holds the text table of the current language and answers lookups from it. Awake claims the
 * single instance, settles the language and loads the table; a language change stores the new
 * value and loads again. Loading reads the language's files through ParseEntries, merges them,
 * then has the text, image and font components update themselves. Lookups fall back to the key, so
 * a missing entry shows up as its own name.
 */
#include "shell/Localization.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "sdk/korean/KoreanPostposition.h"
#include "shell/UIImageLocalize.h"
#include "shell/UILocalize.h"
#include "shell/UITMPChanger.h"

namespace {

// Read through get(), which gives null once the object is destroyed, so Instance can look for
// another or make one.
engine::Ref<Localization> mInstance;

constexpr std::string_view kLanguageKey = "Language";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Turns a backslash followed by n into a line break. Other backslashes stay as they are, including
// one at the very end.
std::string Unescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

Localization* Localization::Instance() {
  if (Localization* live = mInstance.get()) return live;
  // Without a running engine no object can be found or made, so callers must expect null.
  if (!engine::Engine::TryCurrent()) return nullptr;
  if (auto* found = engine::FindObjectOfType<Localization>()) {
    mInstance = found;
    return found;
  }
  auto* object = engine::GameObject::Create("_Localization");
  engine::DontDestroyOnLoad(object);
  // Awake makes it the instance and loads the stored language's table.
  return object->AddComponent<Localization>();
}

Language Localization::CurrentLanguage() {
  const Localization* instance = Instance();
  return instance ? instance->currentLanguage() : Language::Korean;
}

std::string Localization::LocalizedToPrice(std::string_view price) {
  // U+20A9 takes three bytes in UTF-8.
  constexpr std::string_view kWon = "\xE2\x82\xA9";
  if (price.starts_with(kWon)) return "W" + std::string(price.substr(kWon.size()));
  return std::string(price);
}

std::string Localization::Get(std::string_view key) {
  Localization* instance = Instance();
  return instance ? instance->Lookup(key) : std::string(key);
}

std::string Localization::Localize(std::string_view key) {
  Localization* instance = mInstance.get();
  if (!instance && engine::Engine::TryCurrent()) instance = engine::FindObjectOfType<Localization>();
  return instance ? instance->Lookup(key) : std::string(key);
}

std::string Localization::Lookup(std::string_view key) const {
  std::string mobile(key);
  mobile += " Mobile";
  if (auto it = mDictionary.find(mobile); it != mDictionary.end()) return it->second;
  if (auto it = mDictionary.find(std::string(key)); it != mDictionary.end()) return it->second;
  return std::string(key);
}

bool Localization::KeyFoundState(std::string_view key) const { return mDictionary.count(std::string(key)) > 0; }

void Localization::Awake() {
  // A second copy removes itself before it touches the stored language or the table.
  if (Localization* existing = mInstance.get(); existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  // Set before LoadDictionary, whose last calls refresh components: a Get made during them must
  // find this object, not go looking for another.
  mInstance = this;
  InitializeLanguage();
  LoadDictionary();
}

void Localization::OnEnable() {
  if (!mInstance) mInstance = this;
}

void Localization::OnDestroy() {
  // Only the current instance clears the reference; a duplicate destroyed by Awake leaves the live
  // one in place.
  if (mInstance.get() == this) mInstance.reset();
}

Language Localization::LanguageForDevice(engine::SystemLanguage language) {
  switch (language) {
    case engine::SystemLanguage::Korean: return Language::Korean;
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified: return Language::Chinese_S;
    case engine::SystemLanguage::ChineseTraditional: return Language::Chinese_T;
    default: return Language::English;
  }
}

void Localization::InitializeLanguage() {
  // -1 stands for nothing stored; the check below also turns an unknown number into it, so both
  // end at the device language.
  int stored = engine::Prefs::GetInt(kLanguageKey, -1);
  // A damaged or foreign value names no files at all; every text would show as its key.
  if (stored >= 0 && LanguageName(static_cast<Language>(stored)).empty()) {
    engine::Log::Warning("Localization: stored \"Language\" " + std::to_string(stored) +
                         " is none of the four languages; using the device language");
    stored = -1;
  }
  if (stored < 0) stored = static_cast<int>(LanguageForDevice(engine::Application::systemLanguage));
  // Written back, so a choice taken from the device stays the same on later starts even if the
  // device language changes.
  engine::Prefs::SetInt(kLanguageKey, stored);
  currentLanguage_ = static_cast<Language>(stored);
}

void Localization::ChangeLanguage(Language language) {
  if (language == currentLanguage_) return;
  engine::Prefs::SetInt(kLanguageKey, static_cast<int>(language));
  currentLanguage_ = language;
  LoadDictionary();
}

void Localization::ChangeNextLanguage() {
  const int stored = engine::Prefs::GetInt(kLanguageKey, 0);
  // 0 becomes 1, while 1, 2 and 3 become 0.
  const int next = stored > 0 ? 0 : stored + 1;
  engine::Prefs::SetInt(kLanguageKey, next);
  currentLanguage_ = static_cast<Language>(next);
  LoadDictionary();
}

std::string Localization::CheckKoreanTraditionalSystem(std::string_view text) const {
  if (currentLanguage_ != Language::Korean) return std::string(text);
  return sdk::KoreanPostposition::Apply(text);
}

std::vector<std::string> Localization::FilePaths(Language language) {
  const std::string_view name = LanguageName(language);
  if (name.empty()) return {};
  const std::string n(name);
  return {"TextAssets/Languages/" + n, "TextAssets/Languages/Story/" + n + "_Title",
          "TextAssets/Languages/Story/" + n + "_Sequence"};
}

// Reads one "key=value" entry per line and skips comments, lines without a separator and lines
// with nothing after it. A run of equals signs counts as one separator, and later ones belong to
// the value: "A==B=C" gives key "A" and value "B=C".
Localization::Entries Localization::ParseEntries(std::string_view bytes) {
  // A byte-order mark would otherwise become part of the first key.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Entries entries;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x20) ++pos;
    if (pos >= bytes.size()) break;
    std::size_t end = pos;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const std::string_view line = bytes.substr(pos, end - pos);
    // May land on the \n of a \r\n pair, which the skip of control characters then passes over, or
    // one past the end, which the loop condition catches.
    pos = end + 1;

    if (line.substr(0, 2) == "//") continue;
    std::size_t keyStart = 0;
    while (keyStart < line.size() && line[keyStart] == '=') ++keyStart;
    const std::size_t equals = line.find('=', keyStart);
    if (equals == std::string_view::npos) continue;
    std::size_t valueStart = equals;
    while (valueStart < line.size() && line[valueStart] == '=') ++valueStart;
    // "A=" adds no entry, but "A= " passes this check and stores an empty text.
    if (valueStart >= line.size()) continue;
    const std::string_view key = Trim(line.substr(keyStart, equals - keyStart));
    const std::string_view value = Trim(line.substr(valueStart));
    // Trimming comes before unescaping, so a line break written as \n at the edge of a value is
    // kept.
    entries.emplace_back(std::string(key), Unescape(value));
  }
  return entries;
}

void Localization::LoadDictionary() {
  mDictionary.clear();
  for (const std::string& path : FilePaths(currentLanguage_)) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) continue;
    // Within one file the last duplicate wins, by assignment. Across files the first wins, because
    // emplace leaves an existing key alone: a key in the main file hides the same key in the story
    // files.
    std::unordered_map<std::string, std::string> file;
    for (auto& [key, value] : ParseEntries(*text)) file[key] = std::move(value);
    for (auto& entry : file) mDictionary.emplace(entry.first, std::move(entry.second));
  }
  // These come last, when the table is complete, so lookups made during the refresh read the new
  // language.
  UILocalize::LocalizeAll();
  UIImageLocalize::LocalizeAll();
  UITMPChanger::ChangeAll();
}
