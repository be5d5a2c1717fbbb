#pragma once
// For the screen gallery (--screen-report FILE, developer builds only): what the screen shows, as JSON
// beside the screenshot: every drawn sprite with its name and screen rect, every text with its box and
// measured width, per camera in drawing order. Rects are screen pixels from the bottom-left.
#include <string>

namespace app {

struct ScreenReport {
  // False (with the reason on stderr) when the file cannot be written.
  static bool Write(const std::string& path);
};

}  // namespace app
