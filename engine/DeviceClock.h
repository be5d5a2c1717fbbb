#pragma once
// The device's date and time. The real system clock by default; tests fix it and move it by hand
// (`Set`, `Advance`), which also stands in for the time that passes while the app is paused.
#include "engine/DateTime.h"

namespace engine {

struct DeviceClock {
  static DateTime Now();      // local wall time
  static DateTime UtcNow();   // Now() minus the UTC offset
  static int UtcOffsetMinutes();  // local minus UTC, e.g. 540 for UTC+9

  // Fixes the clock at `local` with the given zone until the next Set, Advance or UseSystemClock.
  static void Set(DateTime local, int utcOffsetMinutes = 0);
  // Moves a fixed clock; on the system clock it first fixes it at the current time.
  static void Advance(double seconds);
  static void UseSystemClock();
  static bool IsFixed();

  // Fixed at 2026-03-02 09:00:00 (a Monday), UTC offset 0.
  static void ResetForTests();
};

}  // namespace engine
