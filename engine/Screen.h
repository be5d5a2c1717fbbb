#pragma once
// The device's screen as the game reads it; tests set the size to try other aspect ratios.
namespace engine {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static inline float dpi = 96.0f;
  // Seconds before the screen dims, or one of the SleepTimeout values.
  static inline int sleepTimeout = SleepTimeout::SystemSetting;
  // The game plays in landscape, either way up.
  static inline bool autorotateToPortrait = false;
  static inline bool autorotateToPortraitUpsideDown = false;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;

  static void ResetForTests();
};

}  // namespace engine
