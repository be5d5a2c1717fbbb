#pragma once
// The game's one shared random source: a seedable std::mt19937. Tests seed it, or script the
// next draws: a scripted int or float is returned (clamped into the asked range) before the
// generator is drawn again, and it does not advance the generator.
#include <cstdint>
#include <vector>

#include "engine/SeededRandom.h"

namespace engine {

struct Random {
  // [min, max) with max excluded; min when max <= min (no draw is made then).
  static int Range(int min, int max);
  // [min, max] with both ends included.
  static float Range(float min, float max);
  // [0, 1] with both ends included.
  static float Value();
  // 'a'..'z' or 'A'..'Z': one int draw for the case (0 lower, 1 upper), one for the letter.
  static char RandomLetter();

  static void Seed(std::uint32_t seed);
  // Queued values for the next int draws (Range(int), RandomLetter) and float draws (Range(float), Value).
  static void ScriptInts(std::vector<int> values);
  static void ScriptFloats(std::vector<float> values);
  static void ClearScripts();

  // Seeds the generator and drops the scripts.
  static void ResetForTests(std::uint32_t seed = 12345);
};

}  // namespace engine
