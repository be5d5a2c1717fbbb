/*
 * Turns a resource path into a playing sound by instantiating a prefab and initialising it. The
 * three public calls share Make and differ in looping and in whether the caller gets the sound
 * back.
 */
#include "shell/FrequencyFunction.h"

#include "engine/Resources.h"
#include "shell/OneShot_Audio.h"

namespace {

OneShot_Audio* Make(std::string_view path, std::function<void()> completeCallback, float volume, bool loop) {
  auto* audio = engine::Resources::Instantiate<OneShot_Audio>("Prefabs/OneShotAudio");
  if (!audio) {
    // With no prefab the callback runs at once, before the call returns, so a caller waiting for
    // the end still goes on; the returned pointer is then null.
    if (completeCallback) completeCallback();
    return nullptr;
  }
  audio->Init(path, std::move(completeCallback), volume, loop);
  return audio;
}

}  // namespace

void FrequencyFunction::OneShotAudio(std::string_view path, std::function<void()> completeCallback, float volume) {
  Make(path, std::move(completeCallback), volume, false);
}

OneShot_Audio* FrequencyFunction::GetOneShotAudio(std::string_view path, std::function<void()> completeCallback,
                                                  float volume) {
  return Make(path, std::move(completeCallback), volume, false);
}

OneShot_Audio* FrequencyFunction::LoopingAudio(std::string_view path, std::function<void()> completeCallback,
                                               float volume) {
  return Make(path, std::move(completeCallback), volume, true);
}
