#pragma once
// Settings of the running application as the game reads them, settable by the program and by
// tests. Plain values are public static members; actions are functions.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

enum class SystemLanguage {
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  English,
  French,
  German,
  Indonesian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Thai,
  Vietnamese,
  Unknown,
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct Application {
  // Defaults from the environment, declared first for the initializers below.
  static SystemLanguage LanguageFromLocale(std::string_view locale);
  static SystemLanguage LanguageFromEnvironment();
  // $variable/quillbit, else ~/homeRelative/quillbit.
  static std::string DefaultFolder(const char* variable, const char* homeRelative);

  static inline int targetFrameRate = 60;
  // The app's own version; the backend seed's latest version (resources/backend/seed.json) follows it.
  static constexpr std::string_view kVersion = "3.8.0";
  static inline std::string version = std::string(kVersion);
  static inline std::string identifier = "com.quillbit.house";
  // The game's platform branches are written for phones, so the stand-in runs as Android.
  static inline RuntimePlatform platform = RuntimePlatform::Android;
  static inline bool appleSignInSupported = false;
  static inline bool runInBackground = false;
  static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // From the process locale (LC_ALL, else LANG) at start; English in tests.
  static inline SystemLanguage systemLanguage = LanguageFromEnvironment();
  // The device's number format: group and decimal separators ("1,000.5" in English).
  static inline std::string numberGroupSeparator = ",";
  static inline std::string numberDecimalSeparator = ".";
  // $XDG_DATA_HOME/quillbit (else ~/.local/share/quillbit) and $XDG_CACHE_HOME/quillbit (else
  // ~/.cache/quillbit) until the program chooses; an emptied temp folder in tests.
  static inline std::string persistentDataPath = DefaultFolder("XDG_DATA_HOME", ".local/share");
  static inline std::string temporaryCachePath = DefaultFolder("XDG_CACHE_HOME", ".cache");

  static bool IsAppleSignInSupported() { return appleSignInSupported; }

  // The address is logged and kept, in order, for tests; a front end with a desktop hands it on to
  // the browser through the opener it sets (none while headless).
  static void OpenURL(std::string_view url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static const std::vector<std::string>& OpenedUrls();

  // Asks the main loop to stop after the current frame.
  static void Quit();
  static bool IsQuitRequested();

  // Reads the language and the data and cache folders from the environment again (they are
  // read once at start already).
  static void ApplyEnvironment();

  static void ResetForTests();
};

}  // namespace engine
