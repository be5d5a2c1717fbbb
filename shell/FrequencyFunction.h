#pragma once
// Sound effects by resource path ("Sounds/click_common"): each call makes a new OneShot_Audio.
#include <functional>
#include <string_view>

class OneShot_Audio;

struct FrequencyFunction {
  static void OneShotAudio(std::string_view path, std::function<void()> completeCallback = {}, float volume = 1);
  // The same, returning the sound so the caller can pause, resume or stop it.
  static OneShot_Audio* GetOneShotAudio(std::string_view path, std::function<void()> completeCallback = {},
                                        float volume = 1);
  // Loops with no end of its own; the caller ends it with Die.
  static OneShot_Audio* LoopingAudio(std::string_view path, std::function<void()> completeCallback = {},
                                     float volume = 1);
};
