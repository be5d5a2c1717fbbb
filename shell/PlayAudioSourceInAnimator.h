#pragma once
// Lets an animation play a sound at a keyframe (animation event "Play").
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

class PlayAudioSourceInAnimator : public engine::Component {
 public:
  engine::AudioSource* myAudio = nullptr;

  // Plays when sound effects are on and, in a tycoon scene, only while a game runs.
  void Play();
  const engine::HandlerTable& Handlers() const override;
};
