#pragma once
// The program's console: every log line goes to stderr as "[Kind] text", except that a quiet console
// (a player's program without --verbose) drops the plain lines and keeps warnings, errors, asserts and
// exceptions. The engine's listeners (the crash report) still hear every line.
#include <string>

#include "engine/Log.h"

namespace app {

struct ConsoleLog {
  static void Install(bool verbose);
  // Whether a line of this kind reaches a console of that verbosity.
  static bool Writes(engine::LogType type, bool verbose) { return verbose || type != engine::LogType::Log; }
};

}  // namespace app
