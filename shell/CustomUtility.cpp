/*
 * Reads Android screen density; elsewhere 0 means unknown, not a divisor.
 */
#include "shell/CustomUtility.h"

#include "engine/Application.h"
#include "engine/Screen.h"

float CustomUtility::GetDPI() {
  if (engine::Application::platform != engine::RuntimePlatform::Android) return 0;
  return engine::Screen::dpi;
}
