#pragma once
// The program's options.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool headless = false;
  bool acceptTerms = false;  // answer the first start's consent (and decline the notification offer)
  std::optional<double> seconds;  // stop after this much game time
  std::string dataDir;            // where stored settings live
  std::string screenshot;         // run headless to `at` seconds of game time, write the screen here, exit
  double at = 0;
  std::string backend;            // http://127.0.0.1:PORT or https://HOST of a backend server; empty: in process
  std::string backendCa;          // PEM roots an https:// backend's certificate must lead to; empty: the system's
  // Every log line on the console; without it a player's program writes warnings and errors only.
  bool verbose = false;
  std::string error;              // set when the arguments could not be read
  // Developer builds only.
  bool returningPlayer = false;   // save a returning player first when the data folder has no profile
  bool tapTitle = false;          // touch the house title and confirm the login recommendation
  std::string open;               // the screen to open once the lobby has settled
  int stageIndex = -1;            // --stage S-U: enter stage S, sub-stage U (here 0-based) from the house
  int stageSubIndex = -1;
  std::string replay;             // --replay FILE: play a recorded stage back (window, or --headless)
  std::string screenReport;       // --screen-report FILE: with --screenshot, what the screen shows as JSON
  std::string collectNames;       // --collect-names FILE: every picture name asked for, written at the end

  static CommandLine Parse(const std::vector<std::string>& args);
  static std::string DefaultDataDir();
  static std::string Usage();
};

}  // namespace app
