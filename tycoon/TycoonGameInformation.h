#pragma once
// The boosters chosen for the stage being entered or played. The start screen's booster slots set
// them, a bonus stage sets the instant one, and the end of a stage or leaving it clears all three.
struct TycoonGameInformation {
  static inline bool IsUseBrokenImmunityItem = false;     // NotBreak
  static inline bool IsUseDoubleMoneyItem = false;        // DoubleUpgradeCurrency
  static inline bool IsUseImmediatelyCreateItem = false;  // ImmediatelyCreate
};
