#pragma once
// SDL's disk audio driver for window tests: while the object lives, the sound device SDL opens writes
// what it plays (stereo float frames) to a file instead of a speaker, in real time.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

class DiskAudio {
 public:
  // How long the device may take to write a sound out; a bound on a wait, not a timing check.
  static constexpr auto kBound = std::chrono::seconds(20);

  explicit DiskAudio(std::filesystem::path file) : file_(std::move(file)) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  ~DiskAudio() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  DiskAudio(const DiskAudio&) = delete;
  DiskAudio& operator=(const DiskAudio&) = delete;

  std::vector<float> Samples() const {
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }
  // Waits until `holds` is true of what the device has written; false at the bound.
  bool WaitFor(const std::function<bool(const std::vector<float>&)>& holds) const {
    const auto end = std::chrono::steady_clock::now() + kBound;
    while (std::chrono::steady_clock::now() < end) {
      if (holds(Samples())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Any sample in [from, to) above the noise floor.
  static bool Loud(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
      if (std::abs(samples[i]) > 1e-3f) return true;
    return false;
  }

 private:
  std::filesystem::path file_;
};

}  // namespace apptest
