#pragma once
// The window's sound: SDL's audio device pulling from the engine's mixer, with the sounds read from
// the folder the build makes (tools/sound). A missing or broken device is one log line and the game
// plays on silently; the engine's voices and recorder work the same either way.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class AudioPlayback;
}

namespace app {

class AudioDevice {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kBufferFrames = 1024;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The sounds' folder: QUILLBIT_SOUND_DIR from the environment, else the build tree's.
  static std::filesystem::path SoundFolder();

  // Opens the device and hands the current engine's voices to it; false (and one log line) when
  // there is no device or the folder holds no sounds.
  bool Open(const std::filesystem::path& soundFolder);
  // Silences the device while the application is paused (minimised), and resumes it.
  void SetPaused(bool paused);

  bool open() const { return device_ != 0; }
  bool paused() const { return paused_; }
  const std::shared_ptr<engine::AudioPlayback>& playback() const { return playback_; }

 private:
  static void Pull(void* self, std::uint8_t* stream, int bytes);
  void Close();

  std::uint32_t device_ = 0;
  bool audioStarted_ = false;
  bool paused_ = false;
  std::shared_ptr<engine::AudioPlayback> playback_;
};

}  // namespace app
