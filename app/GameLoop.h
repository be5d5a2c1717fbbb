#pragma once
// Runs the game: opens the stored settings, registers the scenes, loads scene 0 and pumps frames:
// as fast as possible (--headless), in a window paced to the target frame rate when there is a display,
// else paced headless with a line saying so. --screenshot runs headless to --at and writes the screen.
#include "app/CommandLine.h"

namespace app {

int RunGame(const CommandLine& options);

}  // namespace app
