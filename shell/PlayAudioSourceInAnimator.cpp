/*
 * Plays a sound on an animation event, subject to the sound setting and game state.
 */
#include "shell/PlayAudioSourceInAnimator.h"

#include "engine/audio/AudioSource.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonGameManager.h"

const engine::HandlerTable& PlayAudioSourceInAnimator::Handlers() const {
  static const auto table = engine::MakeHandlers<PlayAudioSourceInAnimator>({{"Play", &PlayAudioSourceInAnimator::Play}});
  return table;
}

void PlayAudioSourceInAnimator::Play() {
  if (!myAudio || !StaticSetting::IsSOUND) return;
  // Without a game manager the sound plays; with one, IsGame must be true.
  TycoonGameManager* game = TycoonGameManager::Instance();
  if (!game || game->IsGame) myAudio->Play();
}
