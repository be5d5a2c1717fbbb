#pragma once
// Session flags shared between screens and scenes. This first version holds the two sound switches,
// mirrored from the stored settings "BGM" and "SOUND" by the music player.
struct StaticSetting {
  static inline bool IsBGM = true;
  static inline bool IsSOUND = true;
};
