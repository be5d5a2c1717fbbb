#include "app/CommandLine.h"

#include <cstdlib>

namespace app {

const char* CommandLine::Usage() {
  return "usage: quillbit [--headless] [--seconds N] [--data-dir DIR]\n"
         "  --headless     run without a window, as fast as the machine allows\n"
         "  --seconds N    stop after N seconds of game time\n"
         "  --data-dir DIR keep stored settings in DIR (default $XDG_DATA_HOME/quillbit)\n";
}

std::string CommandLine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillbit";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillbit";
  return ".quillbit";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        line.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--seconds") {
      auto text = value("--seconds");
      if (!text) break;
      char* end = nullptr;
      const double seconds = std::strtod(text->c_str(), &end);
      if (end == text->c_str() || *end != '\0' || seconds < 0) {
        line.error = "--seconds takes a number of seconds, not '" + *text + "'";
        break;
      }
      line.seconds = seconds;
    } else if (arg == "--data-dir") {
      auto text = value("--data-dir");
      if (!text) break;
      line.dataDir = *text;
    } else {
      line.error = "unknown option '" + arg + "'";
      break;
    }
  }
  if (line.dataDir.empty()) line.dataDir = DefaultDataDir();
  return line;
}

}  // namespace app
