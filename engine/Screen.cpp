/*
 * Puts the static screen values back to the defaults they are declared with, whatever a test set.
 */
#include "engine/Screen.h"

namespace engine {

void Screen::ResetForTests() {
  width = 1280;
  height = 720;
  dpi = 96.0f;
  sleepTimeout = SleepTimeout::SystemSetting;
  autorotateToPortrait = false;
  autorotateToPortraitUpsideDown = false;
  autorotateToLandscapeLeft = true;
  autorotateToLandscapeRight = true;
}

}  // namespace engine
