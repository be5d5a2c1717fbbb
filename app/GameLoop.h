#pragma once
// Runs the game: opens the stored settings, registers the scenes, loads scene 0 and pumps frames,
// either as fast as possible (headless) or paced to the target frame rate on the real clock.
#include "app/CommandLine.h"

namespace app {

int RunGame(const CommandLine& options);

}  // namespace app
