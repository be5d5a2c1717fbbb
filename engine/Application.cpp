/*
 * Keeps the process-wide state behind the application settings: the addresses opened so far, the
 * quit request and the hook that hands an address on, each a function-local static reached through
 * an accessor. Language and folders are worked out from environment variables, first by the
 * initializers of the static members and again by ApplyEnvironment, which overwrites values set in
 * between. ResetForTests puts settings and state back and points the two folders into an emptied
 * temp folder.
 */
#include "engine/Application.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace {

std::vector<std::string>& Urls() {
  static std::vector<std::string> urls;
  return urls;
}

bool& QuitFlag() {
  static bool requested = false;
  return requested;
}

}  // namespace

namespace {
std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}
}  // namespace

void Application::OpenURL(std::string_view url) {
  Log::Info("Application.OpenURL: " + std::string(url));
  Urls().emplace_back(url);
  // An empty std::function tests false and is skipped, because calling it would throw. The address
  // is already recorded by then, with or without an opener.
  if (const auto& opener = Opener()) opener(std::string(url));
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

const std::vector<std::string>& Application::OpenedUrls() { return Urls(); }

void Application::Quit() { QuitFlag() = true; }
bool Application::IsQuitRequested() { return QuitFlag(); }

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
  // "ko_KR.UTF-8", "zh_TW", "zh-Hant" ...: the language, then for Chinese the script or region.
  const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  // A shorter language means a separator was found, and + 1 steps over it: "zh_TW.UTF-8" gives
  // "zh" and "TW.UTF-8", plain "zh" gives an empty rest.
  const std::string_view rest = language.size() < locale.size() ? locale.substr(language.size() + 1) : "";
  if (language == "zh") {
    if (rest.empty()) return SystemLanguage::Chinese;
    // Prefixes, since the rest may still carry an encoding, or a region after the script; whatever
    // else follows zh, such as "CN.UTF-8", counts as simplified.
    if (rest.starts_with("TW") || rest.starts_with("HK") || rest.starts_with("MO") || rest.starts_with("Hant"))
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  struct Entry {
    std::string_view code;
    SystemLanguage language;
  };
  static constexpr Entry kTable[] = {
      {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
      {"id", SystemLanguage::Indonesian}, {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
      {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
      {"th", SystemLanguage::Thai},       {"vi", SystemLanguage::Vietnamese},
  };
  for (const Entry& entry : kTable)
    if (entry.code == language) return entry.language;
  return SystemLanguage::Unknown;
}

SystemLanguage Application::LanguageFromEnvironment() {
  const char* locale = std::getenv("LC_ALL");
  if (!locale || !*locale) locale = std::getenv("LANG");
  // A string_view must not be built from a null pointer, so two unset variables become an empty
  // name.
  const std::string_view name = locale ? locale : "";
  // An unset or "C" locale says nothing about the player; take English.
  return name.empty() || name == "C" || name == "POSIX" ? SystemLanguage::English : LanguageFromLocale(name);
}

// An empty variable counts as unset. With neither it nor HOME the path is relative to the working
// directory, as in ./.cache/quillbit.
std::string Application::DefaultFolder(const char* variable, const char* homeRelative) {
  const char* value = std::getenv(variable);
  if (value && *value) return (std::filesystem::path(value) / "quillbit").string();
  const char* home = std::getenv("HOME");
  return (std::filesystem::path(home && *home ? home : ".") / homeRelative / "quillbit").string();
}

void Application::ApplyEnvironment() {
  systemLanguage = LanguageFromEnvironment();
  persistentDataPath = DefaultFolder("XDG_DATA_HOME", ".local/share");
  temporaryCachePath = DefaultFolder("XDG_CACHE_HOME", ".cache");
}

void Application::ResetForTests() {
  Opener() = nullptr;
  targetFrameRate = 60;
  version = std::string(kVersion);
  identifier = "com.quillbit.house";
  platform = RuntimePlatform::Android;
  appleSignInSupported = false;
  runInBackground = false;
  internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  systemLanguage = SystemLanguage::English;
  numberGroupSeparator = ",";
  numberDecimalSeparator = ".";
  Urls().clear();
  QuitFlag() = false;

  // One folder per test process, emptied for every test.
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("quillbit-tests-" + std::to_string(getpid()));
  // A static initializer runs once, so the exit handler is registered once however many tests
  // reset. It comes after root is built, so at exit it runs before root is destroyed.
  static const bool cleanupRegistered = [] {
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(root, error);
    });
    return true;
  }();
  (void)cleanupRegistered;
  std::error_code error;
  std::filesystem::remove_all(root, error);
  persistentDataPath = (root / "data").string();
  temporaryCachePath = (root / "cache").string();
  std::filesystem::create_directories(persistentDataPath, error);
  std::filesystem::create_directories(temporaryCachePath, error);
  if (error) Log::Error("Application: could not make the test folders under " + root.string() + ": " + error.message());
}

}  // namespace engine
