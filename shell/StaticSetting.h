#pragma once
// Session flags shared between screens and scenes; they live for the process, and the soft restart
// resets the run's flags (ResetManager).
#include "tycoon/TycoonGameType.h"

struct StaticSetting {
  // Mirrored from the stored settings "BGM" and "SOUND" by the music player when it starts.
  static inline bool IsBGM = false;
  static inline bool IsSOUND = true;

  static inline int GameClearCount = 0;
  static inline int GameFailCount = 0;
  // A positive multiple of 4 shows the lobby's cross-promotion notice.
  static inline int GamePlayCount = 0;
  static inline bool SetOpenStory = false;
  static inline bool IsEnterBonusMode = false;
  static inline TycoonGameType EnteredGameType = TycoonGameType::FixGame;
  static inline int EnteredStageIndex = 0;
  static inline int EnteredStageSubIndex = 0;
  // The loading scene's cross-promotion notice was shown in this process.
  static inline bool IsOpenAnnouncement = false;
  static inline bool IsEnterLiveOpsToGame = false;

  // Stored through the check-value wrapper under "IAUTREAT" (default 0).
  static bool IsAutoUseTreat();
  static void SetIsAutoUseTreat(bool value);

  // The soft restart's values; the sound switches and SetOpenStory keep theirs.
  static void ResetSession() {
    IsOpenAnnouncement = true;
    GameClearCount = GameFailCount = GamePlayCount = 0;
    IsEnterBonusMode = false;
    EnteredGameType = TycoonGameType::None;
    EnteredStageIndex = EnteredStageSubIndex = 0;
    IsEnterLiveOpsToGame = false;
  }
  // Every field back to its process-start value.
  static void ResetForTests() {
    ResetSession();
    IsBGM = false;
    IsSOUND = true;
    SetOpenStory = false;
    EnteredGameType = TycoonGameType::FixGame;
    IsOpenAnnouncement = false;
  }
};
