// The daily reward board, the free roulette spin, once-only flags and counters.
#include <cmath>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/AchievementManager.h"

namespace {

constexpr std::string_view kLoginRewardKey = "IsGetLoginReward";
constexpr std::string_view kLocalAlarmKey = "IsLocalAlarm";

// Measured on the BackendManager clock, not read from the device clock directly; a time still
// ahead gives a negative result.
double SecondsSince(const engine::DateTime& then) { return (BackendManager::DateTimeNow() - then).TotalSeconds(); }

}  // namespace

bool UserManager::IsOpenValidDailyReward() {
  // 24 hours since the last one, whatever the calendar says.
  return user && SecondsSince(user->dailyRewardLastReceiveTime) >= 24 * 3600.0;
}

// Advances the board without checking the time, so ask IsOpenValidDailyReward first. From day 6 of
// board 2 the next call leads to day 0 of board 0.
void UserManager::ReceiveDailyReward() {
  if (!user) return;
  // Three boards of seven days, in a cycle.
  if (++user->DailyRewardDoingDay > 6) {
    user->DailyRewardDoingDay = 0;
    if (++user->DailyRewardBoardNumber > 2) user->DailyRewardBoardNumber = 0;
  }
  user->dailyRewardLastReceiveTime = BackendManager::DateTimeNow();
  Save(true);
}

bool UserManager::IsOpenValidFreeRoulette() {
  return user && SecondsSince(user->rouletteLastPlayedTime) >= UserCV::RouletteWaitSeconds;
}

// Whole elapsed seconds are subtracted, so 10.7 seconds take off 10 and the result reaches 0 only
// when the spin opens. After that it goes negative, so callers must expect values below 0.
int UserManager::RemainFreeRouletteTime() {
  if (!user) return UserCV::RouletteWaitSeconds;
  return UserCV::RouletteWaitSeconds - static_cast<int>(std::floor(SecondsSince(user->rouletteLastPlayedTime)));
}

void UserManager::PlayedRoulette() {
  if (!user) return;
  // Paid spins do not move the free spin's clock.
  if (IsOpenValidFreeRoulette()) user->rouletteLastPlayedTime = BackendManager::DateTimeNow();
  // Both free and paid spins count here and towards the daily mission. The save comes last so that
  // it holds the clock, the count and the mission progress together.
  ++user->roulettePlayCount;
  AddDailyMissionCount(DailyMissionType::PlayRoulette, 1);
  Save(false);
}

// These flags live in the preferences, not in the profile, so they work with no user loaded.
void UserManager::SetReceivedLoginReward() { engine::CheckedPrefs::SetInt(kLoginRewardKey, 1); }
bool UserManager::IsReceivedLoginReward() { return engine::CheckedPrefs::GetInt(kLoginRewardKey) > 0; }
void UserManager::SetReceiveAlarm(bool _on) { engine::CheckedPrefs::SetInt(kLocalAlarmKey, _on ? 1 : 0); }
bool UserManager::IsReceiveAlarm() { return engine::CheckedPrefs::GetInt(kLocalAlarmKey) > 0; }

void UserManager::IncreasePetAdoptCount() {
  if (!user) return;
  ++user->PetAdoptCount;
  Save(false);
  // Checked after the increment, so the achievement sees the new count.
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->CheckAdoptCount();
}

// Adds to the stored count rather than replacing it, and leaves saving to the caller.
void UserManager::SetReceiveRewardDoingCount(int story_currency_count) {
  if (user) user->ReceiveRewardDoingCount += story_currency_count;
}
