/*
 * Derives playback from the game clock instead of ticking: a start time and two flags are stored,
 * while elapsed time and the end of a non-looping run are computed when asked. playing_ therefore
 * stays set after such a run ends, until Stop.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

template <typename Action>
void ParticleSystem::ForTree(bool withChildren, Action action) {
  if (!withChildren || !gameObject()) {
    action(*this);
    return;
  }
  for (auto* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& s) {
    // Paused after 2 s and resumed at clock time 10, the start becomes 8, so time() continues from
    // 2.
    if (s.paused_) {
      // Resumes where the pause held it.
      s.startedAt_ = Time::time() - s.playedBeforePause_;
    } else if (!s.isPlaying()) {
      // A system still playing keeps its start; one that ran out starts over and is counted again.
      s.startedAt_ = Time::time();
      ++s.playCount_;
    }
    s.playing_ = true;
    s.paused_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& s) {
    s.playing_ = false;
    s.paused_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& s) {
    if (!s.isPlaying()) return;
    // Read before paused_ is set, since time() then returns this very field.
    s.playedBeforePause_ = s.time();
    s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& s) { s.playedBeforePause_ = 0; });
}

float ParticleSystem::time() const {
  if (paused_) return playedBeforePause_;
  if (!playing_) return 0;
  return static_cast<float>(Time::time() - startedAt_);
}

bool ParticleSystem::isPlaying() const {
  if (!playing_ || paused_) return false;
  return main.loop || Time::time() - startedAt_ < main.duration - 1e-5;
}

}  // namespace engine
