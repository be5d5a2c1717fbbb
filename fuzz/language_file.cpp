// Translators edit the language files: any bytes read as entries, and the table the game builds
// from them answers each key with the file's last value for it (its " Mobile" twin first), whatever
// language is stored.
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "shell/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TemporaryResourceRoot folder;
  const std::string_view input = fuzz::Bytes(data, size);
  // The stored language: none, one of the four, or a value a damaged store could hold (taken from
  // the length, so that a shipped file seeds the corpus as it is).
  const int stored = static_cast<int>(size % 7) - 1;
  for (const char* name : {"Korean", "English", "Chinese_S", "Chinese_T"})
    folder.Write(std::string("TextAssets/Languages/") + name + ".txt", input);

  std::map<std::string, std::string> expected;
  for (auto& [key, value] : Localization::ParseEntries(input)) expected[key] = value;

  auto engine = fuzz::FreshEngine();
  if (stored >= 0) engine::Prefs::SetInt("Language", stored == 5 ? -7 : stored);
  Localization* table = Localization::Instance();
  fuzz::Check(table != nullptr, "the table exists on demand");
  for (const auto& [key, value] : expected) {
    const auto mobile = expected.find(key + " Mobile");
    const std::string& answer = mobile != expected.end() ? mobile->second : value;
    fuzz::Check(Localization::Get(key) == answer, "a key reads its last value in the file");
    fuzz::Check(table->KeyFoundState(key), "a key of the file is found");
  }
  // A key's " Mobile" twin answers for it even where the file lacks the key itself.
  if (!expected.count("no such key here") && !expected.count("no such key here Mobile"))
    fuzz::Check(Localization::Get("no such key here") == "no such key here", "an unknown key reads as itself");
  (void)table->CheckKoreanTraditionalSystem(input);
  return 0;
}
