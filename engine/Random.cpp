/*
 * Draws random ints, floats and letters from one shared generator, after first using up any values
 * that tests have queued. Each public call fetches the shared state, locks its mutex and only then
 * draws, so the helpers that take a RandomState expect the lock to be held already. Ints and
 * floats queue separately, so scripting one kind leaves the other random.
 */
#include "engine/Random.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct RandomState {
  std::mutex mutex;
  SeededRandom generator{12345};
  std::deque<int> ints;
  std::deque<float> floats;
};

RandomState& State() {
  static RandomState state;
  return state;
}

int DrawInt(RandomState& state, int min, int max) {
  // An empty range returns before the queue is looked at, so a scripted int stays there for the
  // next draw.
  if (max <= min) return min;
  if (!state.ints.empty()) {
    const int value = state.ints.front();
    state.ints.pop_front();
    // max is excluded: a scripted 9 for Range(0, 5) gives 4.
    return std::clamp(value, min, max - 1);
  }
  return state.generator.Range(min, max);
}

float DrawUnit(RandomState& state) {
  if (!state.floats.empty()) {
    const float value = state.floats.front();
    state.floats.pop_front();
    return value;
  }
  return state.generator.Value();
}

}  // namespace

int Random::Range(int min, int max) {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  return DrawInt(state, min, max);
}

float Random::Range(float min, float max) {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.floats.empty()) {
    const float value = state.floats.front();
    state.floats.pop_front();
    // std::clamp needs its low bound first, so swapped bounds are sorted: Range(5, 2) with a
    // scripted 9 gives 5.
    return std::clamp(value, std::min(min, max), std::max(min, max));
  }
  return state.generator.Range(min, max);
}

float Random::Value() {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  return std::clamp(DrawUnit(state), 0.0f, 1.0f);
}

char Random::RandomLetter() {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  // Calls DrawInt and not Range, which would lock the non-recursive mutex again. Scripted 1 then 2
  // gives 'C'.
  const bool upper = DrawInt(state, 0, 2) == 1;
  const int letter = DrawInt(state, 0, 26);
  return static_cast<char>((upper ? 'A' : 'a') + letter);
}

void Random::Seed(std::uint32_t seed) {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  state.generator.Seed(seed);
}

void Random::ScriptInts(std::vector<int> values) {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  state.ints.insert(state.ints.end(), values.begin(), values.end());
}

void Random::ScriptFloats(std::vector<float> values) {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  state.floats.insert(state.floats.end(), values.begin(), values.end());
}

void Random::ClearScripts() {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  state.ints.clear();
  state.floats.clear();
}

void Random::ResetForTests(std::uint32_t seed) {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  state.generator.Seed(seed);
  state.ints.clear();
  state.floats.clear();
}

}  // namespace engine
