/*
 * Plays one sound on an object of its own and ends it afterwards. Init sets the clip and callback,
 * PlayAudio starts the sound and schedules Die by name, and Die runs the callback before it
 * destroys the object or, with OnPooling, switches it off.
 */
#include "shell/OneShot_Audio.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "shell/StaticSetting.h"

namespace {

engine::GameObject* BuildOneShotAudio() {
  auto* root = engine::GameObject::Create("OneShotAudio");
  auto* audio = root->AddComponent<OneShot_Audio>();
  audio->EffectAudioSource = root->AddComponent<engine::AudioSource>();
  audio->OnPooling = false;  // every sound is its own object, so none pile up across scenes
  return root;
}
ENGINE_TEMPLATE("Prefabs/OneShotAudio", BuildOneShotAudio);

}  // namespace

const engine::HandlerTable& OneShot_Audio::Handlers() const {
  static const auto table = engine::MakeHandlers<OneShot_Audio>({{"Die", &OneShot_Audio::Die}});
  return table;
}

void OneShot_Audio::Start() {
  if (OnPooling) engine::DontDestroyOnLoad(gameObject());
}

void OneShot_Audio::Init(std::string_view path, std::function<void()> callback, float volume, bool loop) {
  gameObject()->SetActive(true);
  DieCallback = std::move(callback);
  pause = false;
  if (EffectAudioSource->isPlaying()) EffectAudioSource->Stop();
  EffectAudioSource->SetClip(path);
  PlayAudio(volume, loop);
}

void OneShot_Audio::PlayAudio(float volume, bool loop) {
  const auto& clip = EffectAudioSource->clip();
  if (!clip) {
    // With no clip there is no length to wait for, so the callback runs at once, before Init
    // returns.
    Die();
    return;
  }
  if (StaticSetting::IsSOUND) {
    EffectAudioSource->SetLoop(loop);
    EffectAudioSource->SetVolume(volume);
    EffectAudioSource->Play();
  } else {
    EffectAudioSource->SetVolume(0);
  }
  // Scheduled whether or not it plays, so callers waiting on the callback go on with sound off.
  if (!loop) Invoke("Die", clip->length + 0.4f);
}

void OneShot_Audio::Pause() {
  if (pause) return;
  EffectAudioSource->Pause();
  pause = true;
}

void OneShot_Audio::Resume() {
  if (!pause) return;
  EffectAudioSource->UnPause();
  pause = false;
}

void OneShot_Audio::Speed(float pitch) { EffectAudioSource->SetPitch(pitch); }

void OneShot_Audio::SetVolume(float volume) { EffectAudioSource->SetVolume(volume); }

float OneShot_Audio::GetLength() const {
  return EffectAudioSource && EffectAudioSource->clip() ? EffectAudioSource->clip()->length : 0.0f;
}

bool OneShot_Audio::IsPlaying() const { return EffectAudioSource && EffectAudioSource->isPlaying(); }

void OneShot_Audio::Die() {
  // Die may also be called directly, so the scheduled call is dropped to keep it from firing
  // later.
  CancelInvoke("Die");
  if (DieCallback) {
    // Moved out and cleared before the call, so a callback that leads back to Die is not run
    // twice.
    auto callback = std::move(DieCallback);
    DieCallback = nullptr;
    callback();
  }
  if (OnPooling) {
    EffectAudioSource->SetClip(engine::AudioClipPtr{});
    EffectAudioSource->Stop();
    gameObject()->SetActive(false);
  } else {
    engine::Destroy(gameObject());
  }
}
