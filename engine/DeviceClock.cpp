/*
 * Serves wall time either from the system clock, read afresh on each call, or from a fixed local
 * time and UTC offset that change only by hand. The fixed values and the flag that selects them
 * sit in one ClockState, and each access holds its mutex, so threads see a time and offset that
 * match. UTC is not stored but derived by taking the offset from local time.
 */
#include "engine/DeviceClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  DateTime local;
  int offsetMinutes = 0;
};

// Built on first use, so code running during static initialisation can already ask for the time.
ClockState& State() {
  static ClockState state;
  return state;
}

struct SystemReading {
  DateTime local;
  int offsetMinutes;
};

SystemReading ReadSystemClock() {
  const auto now = std::chrono::system_clock::now();
  const std::int64_t unixTicks =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch())
          .count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  // tm_gmtoff is in seconds and includes daylight saving at that moment: 32400 gives 540.
  const int offsetMinutes = static_cast<int>(parts.tm_gmtoff / 60);
  const DateTime utc = DateTime::FromTicks(kUnixEpochTicks + unixTicks);
  return {utc.AddMinutes(offsetMinutes), offsetMinutes};
}

}  // namespace

DateTime DeviceClock::Now() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  return state.fixed ? state.local : ReadSystemClock().local;
}

DateTime DeviceClock::UtcNow() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.fixed) return state.local.AddMinutes(-state.offsetMinutes);
  const SystemReading reading = ReadSystemClock();
  return reading.local.AddMinutes(-reading.offsetMinutes);
}

int DeviceClock::UtcOffsetMinutes() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  return state.fixed ? state.offsetMinutes : ReadSystemClock().offsetMinutes;
}

void DeviceClock::Set(DateTime local, int utcOffsetMinutes) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.fixed = true;
  state.local = local;
  state.offsetMinutes = utcOffsetMinutes;
}

void DeviceClock::Advance(double seconds) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  // One reading supplies both values; two could straddle a change of offset.
  if (!state.fixed) {
    const SystemReading reading = ReadSystemClock();
    state.fixed = true;
    state.local = reading.local;
    state.offsetMinutes = reading.offsetMinutes;
  }
  state.local = state.local.AddSeconds(seconds);
}

void DeviceClock::UseSystemClock() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  // The old local time and offset stay behind unread until Set or Advance overwrites them.
  state.fixed = false;
}

bool DeviceClock::IsFixed() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  return state.fixed;
}

// Must not hold the lock here: Set takes the same non-recursive mutex.
void DeviceClock::ResetForTests() { Set(DateTime(2026, 3, 2, 9, 0, 0), 0); }

}  // namespace engine
