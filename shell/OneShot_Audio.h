#pragma once
// One sound effect: plays once and removes itself a moment after its clip ends, calling its
// completion callback whether or not sound effects are on. Made from "Prefabs/OneShotAudio".
#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

class OneShot_Audio : public engine::Component {
 public:
  engine::AudioSource* EffectAudioSource = nullptr;
  // When true the object survives scene loads and is deactivated instead of destroyed at its end.
  bool OnPooling = false;
  std::function<void()> DieCallback;
  bool pause = false;

  void Init(std::string_view path, std::function<void()> callback, float volume, bool loop);
  void PlayAudio(float volume, bool loop);
  void Pause();
  void Resume();
  void Speed(float pitch);
  void SetVolume(float volume);
  float GetLength() const;
  bool IsPlaying() const;
  void Die();

  void Start() override;
  const engine::HandlerTable& Handlers() const override;
};
