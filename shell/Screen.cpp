/*
 * Copies the device's screen values into the statics that layouts read.
 */
#include "shell/Screen.h"

#include "engine/Screen.h"

void Screen::Measure() {
  width = engine::Screen::width;
  height = engine::Screen::height;
  dpi = engine::Screen::dpi;
  if (height > 0 && static_cast<float>(width) / static_cast<float>(height) < 1.7f) {
    // 1024 x 768 becomes 972 x 729, as the casts drop the fraction.
    width = static_cast<int>(static_cast<float>(width) * 0.95f);
    height = static_cast<int>(static_cast<float>(height) * 0.95f);
  }
}
