/*
 * Turns the argument list into a CommandLine in one pass from left to right. Parse stops at the
 * first argument it can't accept and leaves the reason in error, so a caller has to look at error
 * before using the other fields. Rules that span two options are checked after the loop, when
 * order no longer matters. The developer options exist only under QUILLBIT_DEV_TOOLS; without it
 * they end as unknown options.
 */
#include "app/CommandLine.h"

#include <cstdlib>

#include "app/PopupOpener.h"
#include "app/StageRun.h"

namespace app {

std::string CommandLine::Usage() {
  // In a developer build the literal chain is broken to insert PopupOpener::Names(), and a second
  // std::string( is opened for the last line. The closing parenthesis after that line therefore
  // ends the first string in one build and the second string in the other, so edits near the
  // #ifdef must keep both balanced.
  return std::string("usage: quillbit [--headless] [--verbose] [--seconds N] [--data-dir DIR]\n"
         "                [--screenshot FILE [--at SECONDS]]\n"
#ifdef QUILLBIT_DEV_TOOLS
         "                [--accept-terms] [--backend URL [--backend-ca FILE]] [--returning-player] [--tap-title]\n"
         "                [--open NAME] [--stage S-U] [--replay FILE] [--screen-report FILE] [--collect-names FILE]\n"
#else
         "                [--accept-terms] [--backend URL [--backend-ca FILE]]\n"
#endif
         "  --headless         run without a window, as fast as the machine allows\n"
         "  --verbose          write every log line to the console, not only warnings and errors\n"
         "                     (a developer build always does)\n"
         "  --accept-terms     accept the terms at the first start and decline the notification offer\n"
         "  --seconds N        stop after N seconds of game time\n"
         "  --data-dir DIR     keep stored settings in DIR (default $XDG_DATA_HOME/quillbit)\n"
         "  --screenshot FILE  run headless, write what the screen shows as a PNG and exit\n"
         "  --at SECONDS       game time of the screenshot (default 0: the first frame)\n"
         "  --backend URL      play on the backend server at URL (http://127.0.0.1:PORT or https://HOST[:PORT],\n"
         "                     started with quillbit-backend serve) instead of the service kept in the data folder\n"
         "  --backend-ca FILE  trust only the certificates in FILE (PEM) for an https:// backend, not the system's\n"
#ifdef QUILLBIT_DEV_TOOLS
         "  --returning-player when the data folder holds no profile, first save a player who has cleared\n"
         "                     the first quest, played stages 1 and 2, received the thanks reward and seen\n"
         "                     the first quest card's tutorial\n"
         "  --tap-title        touch the house title once it takes touches and confirm the login\n"
         "                     recommendation when it shows\n"
         "  --stage S-U        once start-up reaches the house, play stage S, sub-stage U (10-1, 121-3 ...)\n"
         "  --replay FILE      play back a stage the stage bot recorded (tycoon_bot --record FILE), frame for\n"
         "                     frame, in the window (or headless with --headless); exits 0 when it reaches the\n"
         "                     recorded end\n"
         "  --screen-report FILE  with --screenshot, also write what the screen draws (sprites by name with\n"
         "                     their rects, texts with their boxes and measured widths) as JSON\n"
         "  --collect-names FILE  write every picture and clip name the run asked for (the art check's)\n"
         "  --open NAME        once the lobby's automatic popups are gone (each dismissed by the back key),\n"
         "                     open NAME as its button does and print 'opened NAME'; NAME is one of: ") +
         PopupOpener::Names() + "\n" + std::string(
#endif
         "Without --headless the game opens a window when there is a display.\n");
}

// XDG_DATA_HOME wins over HOME, and an empty variable is passed over like a missing one. With only
// HOME=/home/u the result is /home/u/.local/share/quillbit; with neither, the folder is relative
// to the working directory.
std::string CommandLine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillbit";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillbit";
  return ".quillbit";
}

namespace {

std::optional<double> Seconds(const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // The whole text must be one number: "1.5" passes, "" converts nothing and "10s" stops at the s.
  // Writing !(seconds >= 0) rather than seconds < 0 also turns away NaN, for which every
  // comparison is false, and the upper bound turns away infinity and overflowing input.
  if (end == text.c_str() || *end != '\0' || !(seconds >= 0) || seconds > 1e9) return std::nullopt;
  return seconds;
}


}  // namespace

// A repeated option overwrites its earlier value, so the last one counts. Fields read before an
// error keep what they were given.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine line;
  bool atGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the option and moves i past it, so the loop doesn't read it as an
    // option. It is taken as it stands, even with leading dashes: in "--seconds --headless" the
    // text "--headless" becomes the value and then fails as a number.
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        line.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--verbose") {
      line.verbose = true;
    } else if (arg == "--accept-terms") {
      line.acceptTerms = true;
#ifdef QUILLBIT_DEV_TOOLS
    } else if (arg == "--returning-player") {
      line.returningPlayer = true;
    } else if (arg == "--tap-title") {
      line.tapTitle = true;
    } else if (arg == "--open") {
      auto text = value("--open");
      // value has already set the error, so leaving the loop is enough.
      if (!text) break;
      // Checked here so that a misspelt name is reported with the list of known ones before the
      // game starts, not after the lobby has settled.
      if (!PopupOpener::Find(*text)) {
        line.error = "--open knows " + PopupOpener::Names() + ", not '" + *text + "'";
        break;
      }
      line.open = *text;
    } else if (arg == "--screen-report") {
      auto text = value("--screen-report");
      if (!text) break;
      line.screenReport = *text;
    } else if (arg == "--collect-names") {
      auto text = value("--collect-names");
      if (!text) break;
      line.collectNames = *text;
    } else if (arg == "--replay") {
      auto text = value("--replay");
      if (!text) break;
      line.replay = *text;
    } else if (arg == "--stage") {
      auto text = value("--stage");
      if (!text) break;
      if (!ParseStageName(*text, line.stageIndex, line.stageSubIndex)) {
        line.error = "--stage takes a stage and sub-stage as S-U (10-1), not '" + *text + "'";
        break;
      }
#endif
    } else if (arg == "--seconds") {
      auto text = value("--seconds");
      if (!text) break;
      const auto seconds = Seconds(*text);
      if (!seconds) {
        line.error = "--seconds takes a number of seconds, not '" + *text + "'";
        break;
      }
      // The field is optional because 0 is a valid limit and must stay distinct from no limit.
      line.seconds = *seconds;
    } else if (arg == "--data-dir") {
      auto text = value("--data-dir");
      if (!text) break;
      line.dataDir = *text;
    } else if (arg == "--backend") {
      auto text = value("--backend");
      if (!text) break;
      line.backend = *text;
    } else if (arg == "--backend-ca") {
      auto text = value("--backend-ca");
      if (!text) break;
      line.backendCa = *text;
    } else if (arg == "--screenshot") {
      auto text = value("--screenshot");
      if (!text) break;
      line.screenshot = *text;
    } else if (arg == "--at") {
      auto text = value("--at");
      if (!text) break;
      const auto seconds = Seconds(*text);
      if (!seconds) {
        line.error = "--at takes a number of seconds, not '" + *text + "'";
        break;
      }
      line.at = *seconds;
      // at is 0 by default, so its value alone can't tell "--at 0" from no --at.
      atGiven = true;
    } else {
      line.error = "unknown option '" + arg + "'";
      break;
    }
  }
  // Tested after the loop because --at may come before --screenshot. An earlier error is kept,
  // since it is the one that stopped the parse.
  if (line.error.empty() && atGiven && line.screenshot.empty()) line.error = "--at goes with --screenshot FILE";
  // An empty --data-dir value gets the default too, and so does a parse that failed.
  if (line.dataDir.empty()) line.dataDir = DefaultDataDir();
  return line;
}

}  // namespace app
