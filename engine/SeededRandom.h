#pragma once
// A generator of its own, for draws that must repeat for a given seed (shuffles by seed) without
// disturbing the shared `Random`. The same seed gives the same sequence on every machine: the
// mapping from raw draws to ranges is ours, not the standard library's distributions.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed = 5489u) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  std::uint32_t NextUInt() { return static_cast<std::uint32_t>(engine_()); }
  // [min, max) with max excluded; min when max <= min.
  int Range(int min, int max);
  // [min, max] with both ends included.
  float Range(float min, float max);
  // [0, 1] with both ends included.
  float Value();

  // Fisher-Yates, deterministic for a given seed and length.
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
