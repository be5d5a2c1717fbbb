#pragma once
// The board's fireworks: a burst for a finished day, a looping show while the board waits for the
// next day or after the last one.
#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

class LiveOpsSuccessEffect : public engine::Component {
 public:
  engine::ParticleSystem* OneTimeEffect = nullptr;
  engine::ParticleSystem* InfinityEffect = nullptr;

  void Play(bool infinity);
  void Stop();
};
