/*
 * Feeds the engine's mixer to SDL's audio callback while a device is open. Open tests the folder
 * before touching SDL, opens a device that starts out paused, builds the playback and only then
 * unpauses, so Pull finds a mixer from its first call. Close undoes whatever part of this was
 * done, which lets it serve as destructor, as clean-up after a failed device open and as the first
 * step of a reopen.
 */
#include "app/AudioDevice.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"

namespace app {

AudioDevice::~AudioDevice() { Close(); }

std::filesystem::path AudioDevice::SoundFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* folder = std::getenv("QUILLBIT_SOUND_DIR"); folder && *folder) return folder;
  return QUILLBIT_SOUND_DIR;
}

bool AudioDevice::Open(const std::filesystem::path& soundFolder) {
  Close();
  std::error_code error;
  if (!std::filesystem::is_directory(soundFolder / "Sounds", error)) {
    engine::Log::Warning("audio: no sounds in " + soundFolder.string() +
                         " (the build makes them: target quillbit_sound); playing silently");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return false;
  }
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts if the device wants another format; only its rate is taken as it comes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    engine::Log::Warning(std::string("audio: cannot open the sound device (") + SDL_GetError() + "); playing silently");
    Close();
    return false;
  }
  // The mixer takes the rate SDL granted, not kRate: mixing at 44100 for a device running at 48000
  // would play fast and high.
  playback_ = std::make_shared<engine::AudioPlayback>(soundFolder, have.freq);
  engine::AudioSystem::Current().SetPlayback(playback_);
  paused_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::SetPaused(bool paused) {
  if (!device_ || paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A frame is one float per channel, 8 bytes in stereo, so an 8192-byte request is 1024 frames.
  const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  device->playback_->mixer().Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::Close() {
  // The device's thread stops before the mixer it reads goes.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  // The engine may be gone already or hold another playback, and that one must stay in place.
  if (playback_)
    if (auto* system = engine::AudioSystem::Find(); system && system->playback() == playback_) system->SetPlayback(nullptr);
  playback_.reset();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}

}  // namespace app
