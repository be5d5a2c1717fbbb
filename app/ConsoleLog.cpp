/*
 * Installs the engine's log sink with the verbosity copied into it, filtering lines through
 * Writes.
 */
#include "app/ConsoleLog.h"

#include <cstdio>

namespace app {

void ConsoleLog::Install(bool verbose) {
  engine::Log::SetSink([verbose](engine::LogType type, const std::string& text) {
    if (Writes(type, verbose)) std::fprintf(stderr, "[%s] %s\n", engine::LogTypeName(type), text.c_str());
  });
}

}  // namespace app
