#pragma once
// Game time (scaled, stepped by the engine), unscaled time and the fixed step.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;           // game time since start, scaled
  double unscaledTime = 0;   // real time the frames covered, unscaled
  double fixedTime = 0;      // game time of the last fixed step
  float deltaTime = 0;       // this frame's scaled delta (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer stall is cut to this
  int maxFixedStepsPerFrame = 5;
  double fixedAccumulator = 0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

struct Time {
  static double time();
  static float deltaTime();
  static double unscaledTime();
  static float unscaledDeltaTime();
  static double realtimeSinceStartup();
  static double fixedTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::int64_t frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
