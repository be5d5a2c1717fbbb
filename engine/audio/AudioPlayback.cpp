/*
 * Turns the busy voices into the list the mixer should sound now, fetching each sound from the
 * bank.
 */
#include "engine/audio/AudioPlayback.h"

#include "engine/audio/AudioVoice.h"

namespace engine {

void AudioPlayback::Sync(const std::vector<std::shared_ptr<AudioVoice>>& voices) {
  frame_.clear();
  for (const auto& voice : voices) {
    if (!voice->busy() || !voice->clip()) continue;
    auto sound = bank_.Get(voice->clip()->path);
    // Music still being decoded gives null, so its voice waits for a later Sync.
    if (!sound) continue;
    frame_.push_back({voice->id(), std::move(sound), voice->mute() ? 0.0f : voice->volume(), voice->pitch(),
                      voice->loop(), voice->isPaused(), voice->cue(), voice->cueTime()});
  }
  mixer_.Submit(frame_);
}

}  // namespace engine
