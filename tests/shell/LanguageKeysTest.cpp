#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "shell/Localization.h"
#include "tycoon/TycoonObjectType.h"

namespace {

namespace fs = std::filesystem;

// Keys the code builds at run time, so the scan below cannot see them.
const char* const kBuiltKeys[] = {
    // Popup_Language's button labels: "UI_Language_" + the language's name.
    "UI_Language_Korean",
    "UI_Language_English",
    "UI_Language_Chinese_S",
    "UI_Language_Chinese_T",
    // LoadingTipText: "MainTip_" + 0 to 12.
    "MainTip_0", "MainTip_1", "MainTip_2", "MainTip_3", "MainTip_4", "MainTip_5", "MainTip_6",
    "MainTip_7", "MainTip_8", "MainTip_9", "MainTip_10", "MainTip_11", "MainTip_12",
    // TycoonCV's booster texts: "TycoonItemName", "TycoonItemDescription", "TycoonItemPackName" + 0 to 6.
    "TycoonItemName0", "TycoonItemName1", "TycoonItemName2", "TycoonItemName3", "TycoonItemName4",
    "TycoonItemName5", "TycoonItemName6", "TycoonItemDescription0", "TycoonItemDescription1",
    "TycoonItemDescription2", "TycoonItemDescription3", "TycoonItemDescription4", "TycoonItemDescription5",
    "TycoonItemDescription6", "TycoonItemPackName0", "TycoonItemPackName1", "TycoonItemPackName2",
    "TycoonItemPackName3", "TycoonItemPackName4", "TycoonItemPackName5", "TycoonItemPackName6",
    // The store's package names: "UI_InappPackageName" + the package index, 0 to 9.
    "UI_InappPackageName0", "UI_InappPackageName1", "UI_InappPackageName2", "UI_InappPackageName3",
    "UI_InappPackageName4", "UI_InappPackageName5", "UI_InappPackageName6", "UI_InappPackageName7",
    "UI_InappPackageName8", "UI_InappPackageName9",
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every literal key handed to the text table in the game's sources: Localization::Get("..."),
// Localization::Localize("...") and texts localized in templates, UILocalize::Attach(..., "...").
std::map<std::string, std::string> KeysInSources(const fs::path& sourceRoot) {
  static const std::regex kCall(R"re(Localization::(?:Get|Localize)\(\s*"([^"]+)"\s*\))re");
  static const std::regex kAttach(R"re(UILocalize::Attach\([^;]*?,\s*"([^"]+)"\s*\))re");
  std::map<std::string, std::string> keys;  // key -> first file that uses it
  for (const char* folder : {"app", "shell", "profile", "backend", "platform", "house", "pets", "story", "tycoon",
                             "tycoon_screens", "shop"}) {
    const fs::path dir = sourceRoot / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string text = ReadFile(entry.path());
      for (const std::regex* pattern : {&kCall, &kAttach})
        for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
          keys.emplace((*it)[1].str(), fs::relative(entry.path(), sourceRoot).string());
    }
  }
  return keys;
}

TEST(LanguageFiles, EveryKeyTheCodeUsesIsInAllFourLanguages) {
  const fs::path resources = QUILLBIT_RESOURCES_DIR;
  auto keys = KeysInSources(resources.parent_path());
  ASSERT_FALSE(keys.empty()) << "the scan found no key at all; has the call form changed?";
  for (const char* key : kBuiltKeys) keys.emplace(key, "(built at run time)");
  // The upgrade rows' station names: "UI_" + the station's enumeration name + "_Title".
  for (int station = 0; !TycoonObjectTypeName(static_cast<TycoonObjectType>(station)).empty(); ++station)
    keys.emplace("UI_" + std::string(TycoonObjectTypeName(static_cast<TycoonObjectType>(station))) + "_Title",
                 "(built at run time)");

  for (Language language : {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T}) {
    std::set<std::string> table;
    for (const std::string& path : Localization::FilePaths(language)) {
      const fs::path file = resources / (path + ".txt");
      ASSERT_TRUE(fs::exists(file)) << file;
      for (const auto& entry : Localization::ParseEntries(ReadFile(file))) table.insert(entry.first);
    }
    for (const auto& [key, where] : keys)
      EXPECT_TRUE(table.count(key)) << "'" << key << "' (used in " << where << ") is missing from "
                                    << LanguageName(language);
  }
}

TEST(LanguageFiles, ShippedTextsAreFilledIn) {
  // Every shipped entry has a text in every language: a blank translation would show as nothing.
  const fs::path resources = QUILLBIT_RESOURCES_DIR;
  for (Language language : {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T})
    for (const std::string& path : Localization::FilePaths(language))
      for (const auto& [key, value] : Localization::ParseEntries(ReadFile(resources / (path + ".txt"))))
        EXPECT_FALSE(value.empty()) << key << " in " << path;
}

TEST(LanguageFiles, NoKeyIsGivenTwiceInAFile) {
  // A second entry silently wins over the first, so two screens' texts for one key (say, from two
  // branches adding the same key) must not both ship.
  const fs::path resources = QUILLBIT_RESOURCES_DIR;
  for (Language language : {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T})
    for (const std::string& path : Localization::FilePaths(language)) {
      std::set<std::string> seen;
      for (const auto& entry : Localization::ParseEntries(ReadFile(resources / (path + ".txt"))))
        EXPECT_TRUE(seen.insert(entry.first).second) << entry.first << " twice in " << path;
    }
}

}  // namespace
