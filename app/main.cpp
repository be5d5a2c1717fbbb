/*
 * Parses the arguments after the program name and returns the game's result as exit code; a parse
 * error prints the usage and returns 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameLoop.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::CommandLine options = app::CommandLine::Parse(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "quillbit: %s\n%s", options.error.c_str(), app::CommandLine::Usage().c_str());
    return 2;
  }
  return app::RunGame(options);
}
