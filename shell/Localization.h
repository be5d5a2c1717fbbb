#pragma once
// The one text table. Picks the language (the stored choice, else the device language), merges the
// three shipped files of that language into a key -> text table and answers every visible text.
// It also names the six fonts that the font changer applies per language.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "shell/Language.h"

class Localization : public engine::Component {
 public:
  // The instance; when none exists one is made on a persistent object "_Localization".
  static Localization* Instance();
  // The text of key + " Mobile" when there is one, else of key, else key itself.
  static std::string Get(std::string_view key);
  // Get on the instance, or the key itself when there is none; never makes one.
  static std::string Localize(std::string_view key);
  // A store price for the game's fonts, which have no won sign: a leading won sign becomes "W";
  // any other text is kept.
  static std::string LocalizedToPrice(std::string_view price);

  // Stores the language under "Language", makes it current and reloads the table; nothing when it
  // is the current one already.
  void ChangeLanguage(Language language);
  // Steps the stored language on (a value above 0 goes back to 0), stores and loads it.
  void ChangeNextLanguage();
  bool KeyFoundState(std::string_view key) const;
  // In Korean, gives each paired postposition marker the form that fits the syllable before it.
  std::string CheckKoreanTraditionalSystem(std::string_view text) const;
  Language currentLanguage() const { return currentLanguage_; }
  // The instance's language; Korean, the table's default, when no engine runs to hold one.
  static Language CurrentLanguage();

  // One file's entries in file order, later duplicates kept (the table keeps the last of a file).
  using Entries = std::vector<std::pair<std::string, std::string>>;
  static Entries ParseEntries(std::string_view bytes);
  static Language LanguageForDevice(engine::SystemLanguage language);
  // The three files of a language, in merge order.
  static std::vector<std::string> FilePaths(Language language);

  // Font names, by language (the text kit finds fonts by name).
  std::string Souses = "Souses";
  std::string Souses_Outline = "Souses_Outline";
  std::string TmonMonsori = "TmonMonsori";
  std::string TmonMonsori_Outline = "TmonMonsori_Outline";
  std::string NotoSansCJKsc = "NotoSansCJKsc";
  std::string NotoSansCJKsc_Outline = "NotoSansCJKsc_Outline";

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::string Lookup(std::string_view key) const;
  void InitializeLanguage();
  void LoadDictionary();

  std::unordered_map<std::string, std::string> mDictionary;
  Language currentLanguage_ = Language::Korean;
};
