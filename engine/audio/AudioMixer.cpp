#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
// A change of loudness (volume, mute, pause, a voice that goes) takes this many frames, about 6 ms.
constexpr float kRampFrames = 256;
}  // namespace

void AudioMixer::Submit(const std::vector<MixVoice>& voices) {
  std::vector<SoundDataPtr> release;
  {
    std::lock_guard lock(mutex_);
    for (auto& playing : playing_) playing.leaving = true;
    for (const auto& voice : voices) {
      if (!voice.sound || voice.sound->frames() == 0) continue;
      auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.voice.id == voice.id; });
      const bool fresh = it == playing_.end() || it->voice.cue != voice.cue || it->voice.sound != voice.sound;
      if (it == playing_.end()) it = playing_.insert(playing_.end(), Playing{});
      const double start = std::max(0.0, voice.cueSeconds) * voice.sound->rate;
      if (fresh) {
        // The files begin at silence, so a new start needs no ramp (it would blunt a click's attack).
        if (it->voice.sound && it->voice.sound != voice.sound) release.push_back(std::move(it->voice.sound));
        it->position = std::min(start, static_cast<double>(voice.sound->frames()));
        it->gain = voice.paused ? 0.0f : voice.gain;
        it->finished = false;
      }
      it->voice = voice;
      it->leaving = false;
    }
    release.insert(release.end(), std::make_move_iterator(retired_.begin()), std::make_move_iterator(retired_.end()));
    retired_.clear();
  }
}

std::size_t AudioMixer::sounding() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(playing_.begin(), playing_.end(), [](const Playing& p) {
    return !p.finished && !(p.leaving && p.gain == 0);
  }));
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& playing : playing_) MixOne(playing, out, frames);
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  // Done voices leave the list unless they are still asked for (then they wait, silent, until the
  // main thread stops asking or cues them again).
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->leaving && (it->finished || it->gain == 0)) {
      retired_.push_back(std::move(it->voice.sound));
      it = playing_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioMixer::MixOne(Playing& playing, float* out, std::size_t frames) {
  const MixVoice& voice = playing.voice;
  if (playing.finished || !voice.sound) return;
  const bool holding = playing.leaving || voice.paused;
  const float target = holding ? 0.0f : voice.gain;
  // Paused (or gone) and already silent: the position waits.
  if (holding && playing.gain == 0) return;
  const SoundData& sound = *voice.sound;
  const std::int16_t* data = sound.samples.data();
  const double length = static_cast<double>(sound.frames());
  const double step = std::max(0.0f, voice.pitch) * sound.rate / rate_;
  if (target == 0 && playing.gain == 0) {
    // Muted: nothing to add, but its time goes on as the game's clock does.
    playing.position += step * static_cast<double>(frames);
    if (playing.position >= length) {
      if (voice.loop) playing.position = std::fmod(playing.position, length);
      else playing.finished = true;
    }
    return;
  }
  const bool stereo = sound.channels == 2;
  const float gainStep = (target - playing.gain) / kRampFrames;
  const bool rising = gainStep > 0;
  float gain = playing.gain;
  double position = playing.position;
  const std::size_t last = sound.frames() - 1;
  for (std::size_t i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!voice.loop) {
        playing.finished = true;
        break;
      }
      position = std::fmod(position, length);
    }
    if (gain != target) {
      gain = rising ? std::min(target, gain + gainStep) : std::max(target, gain + gainStep);
      if (holding && gain == 0) break;  // faded for a pause: hold this place
    }
    const auto at = static_cast<std::size_t>(position);
    const float frac = static_cast<float>(position - static_cast<double>(at));
    // The sample after the last is the first again when looping, silence otherwise.
    const bool hasNext = at < last || voice.loop;
    const std::size_t next = at < last ? at + 1 : 0;
    const float scale = kSampleScale * gain;
    if (stereo) {
      const float l0 = data[2 * at], r0 = data[2 * at + 1];
      const float l1 = hasNext ? data[2 * next] : 0.0f, r1 = hasNext ? data[2 * next + 1] : 0.0f;
      out[2 * i] += (l0 + (l1 - l0) * frac) * scale;
      out[2 * i + 1] += (r0 + (r1 - r0) * frac) * scale;
    } else {
      const float s0 = data[at], s1 = hasNext ? data[next] : 0.0f;
      const float s = (s0 + (s1 - s0) * frac) * scale;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
    position += step;
  }
  playing.position = position;
  playing.gain = playing.finished ? 0.0f : gain;
}

}  // namespace engine
