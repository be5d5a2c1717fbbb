/*
 * Works out how long each local reminder has to wait, and supplies reminder texts, outside links
 * and the state of the sign-in reminder. Each calculation reads BackendManager::DateTimeNow once
 * and passes that instant on, so its parts cannot disagree about the time. Waits are delays in
 * seconds, not dates, so ExternalManager has to schedule with them straight away.
 */
#include "platform/ExternalCV.h"

#include <algorithm>
#include <cmath>

#include "backend/BackendManager.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsCatalog.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"

namespace {
// The settings are loaded and parsed at each call; an absent file, broken JSON and a missing name
// all end in the same empty string.
std::string Link(const char* name) {
  const auto text = engine::Resources::LoadText("Settings/ExternalLinks");
  const auto links = text ? engine::json::Parse(*text, "Settings/ExternalLinks") : std::nullopt;
  std::string url = links ? engine::json::GetString(*links, name) : std::string();
  if (url.empty()) engine::Log::Error(std::string("Settings/ExternalLinks names no ") + name);
  return url;
}

double SecondsSince(engine::DateTime now, engine::DateTime then) { return (now - then).TotalSeconds(); }

std::int64_t Rounded(double seconds) { return static_cast<std::int64_t>(std::nearbyint(seconds)); }

struct AlarmTexts {
  const char* title;
  const char* description;
};

// The enum's number picks the row, so the rows must keep AlarmType's order, and a new type needs
// both a row and a higher bound than the 6 below.
const AlarmTexts* Texts(AlarmType type) {
  static constexpr AlarmTexts texts[] = {
      {"LocalAlarm7DayTitle", "LocalAlarm7DayDescription"},     {"LocalAlarm15DayTitle", "LocalAlarm15DayDescription"},
      {"LocalAlarm30DayTitle", "LocalAlarm30DayDescription"},   {"LocalAlarmCompleteAQTitle", "LocalAlarmCompleteAQDescription"},
      {"LocalAlarmDailyRWTitle", "LocalAlarmDailyRWDescription"}, {"LocalAlarmPetActTitle", "LocalAlarmPetActDescription"}};
  const int index = static_cast<int>(type);
  return index >= 0 && index < 6 ? &texts[index] : nullptr;
}

std::int64_t PetActionWait(engine::DateTime now) {
  std::int64_t wait = 0;
  const auto waiting = std::find_if(PetManager::Pets.begin(), PetManager::Pets.end(),
                                    [](const auto& pet) { return pet && !pet->IsPlayedAllGame(); });
  if (waiting != PetManager::Pets.end()) {
    // A care left: the next 13:00, today's while the morning lasts.
    const engine::DateTime day = now.Hour() > 12 ? now.Date().AddDays(1) : now.Date();
    // 13:00 itself already counts as past: at 12:59:30 the wait is 31 seconds, at 13:00:00 it is
    // 86401.
    wait = Rounded(SecondsSince(day.AddHours(13), now) + 1);
  } else {
    // With no care left, the pet whose ActCompleteTime lies furthest back decides: were
    // PetActionWaitSecond 3600, pets done 600 and 1000 seconds ago would give 2600. The floor of
    // 300 keeps a pet long since due from giving a negative wait.
    wait = PetCV::PetActionWaitSecond;
    for (const auto& pet : PetManager::Pets)
      if (pet)
        wait = std::min<std::int64_t>(
            wait, PetCV::PetActionWaitSecond - static_cast<std::int64_t>(SecondsSince(now, pet->ActCompleteTime)));
    wait = std::max<std::int64_t>(wait, 300);
  }
  if (const User* user = UserManager::user.get();
      user && user->petActionCurrency < UserCV::GetMaxPetActionCurrencyRange()) {
    // Charging the whole range, counted from the last charge, can only push the reminder later: 10
    // steps of 60 seconds, last charged 100 seconds ago, give 500.
    const std::int64_t full =
        static_cast<std::int64_t>(UserCV::PetActionCurrencyChargeWaitSecond) * UserCV::GetMaxPetActionCurrencyRange() -
        Rounded(SecondsSince(now, user->petActionCurrencyLastChargingTime));
    wait = std::max(wait, full);
  }
  return wait;
}
}  // namespace

std::string ExternalCV::TermsOfUseURL() { return Link("TermsOfUseURL"); }
std::string ExternalCV::PrivacyPolicyURL() { return Link("PrivacyPolicyURL"); }
std::string ExternalCV::FacebookURL() { return Link("FacebookURL"); }
std::string ExternalCV::InstagramURL() { return Link("InstagramURL"); }
std::string ExternalCV::TwitterURL() { return Link("TwitterURL"); }
std::string ExternalCV::YoutubeURL() { return Link("YoutubeURL"); }
std::string ExternalCV::QuillbitApplicationURL() { return Link("QuillbitApplicationURL"); }
std::string ExternalCV::ServiceTermsURL() { return Link("ServiceTermsURL"); }

bool ExternalCV::IsShowRecommandLogin() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  const std::string stored = engine::Prefs::GetString("FBLoginWarning");
  // The stored day is read as its midnight, so a mark made at 23:00 runs out at 00:00, not 24
  // hours later. An unreadable date falls back to yesterday's midnight, which is at least a day
  // ago.
  auto marked = engine::DateTime::ParseExact(stored, "yyyyMMdd");
  if (!marked) marked = now.AddDays(-1).Date();
  return (now - *marked).TotalDays() >= 1;
}

void ExternalCV::SetRecommandFacebookLogin() {
  engine::Prefs::SetString("FBLoginWarning", BackendManager::DateTimeNow().ToString("yyyyMMdd"));
}

std::string ExternalCV::AnalyticsTycoonitemId(int type) { return std::string(AnalyticsCatalog::BoosterAnalyticsId(type)); }

std::int64_t ExternalCV::GetLocalAlarmWaitTime(AlarmType type) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  const auto s = static_cast<std::int64_t>(SecondsSince(now, now.Date()));
  switch (type) {
    case AlarmType::Day7:
      // 669600 is 7 days plus 18 hours, so the reminder lands at 18:00 seven days from today: at
      // 10:00 s is 36000 and the wait 633600. The 15 and 30 day cases are built the same way.
      return 669600 - s;
    case AlarmType::Day15:
      return 1360800 - s;
    case AlarmType::Day30:
      return 2656800 - s;
    case AlarmType::CompleteAutoQuest: {
      const User* user = UserManager::user.get();
      if (!user || !user->autoStartQuest) return 0;
      // Reaches zero once the quest is a second past its end and then turns negative;
      // SetLocalAlarm drops such waits.
      return user->autoStartQuest->WaitTime - Rounded(SecondsSince(now, user->autoStartQuest->QuestStartTime)) + 1;
    }
    case AlarmType::DailyReward: {
      // From 20:00 on, today's slot is gone and tomorrow's is taken. At 19:30 with a valid reward
      // open the wait is 1801.
      const bool tomorrow = now.Hour() >= 20 || !UserManager::IsOpenValidDailyReward();
      const engine::DateTime day = tomorrow ? now.Date().AddDays(1) : now.Date();
      return Rounded(SecondsSince(day.AddHours(20), now) + 1);
    }
    case AlarmType::ValidPetAction:
      return PetActionWait(now);
  }
  return 0;
}

std::string ExternalCV::GetLocalAlarmTitle(AlarmType type) {
  const AlarmTexts* texts = Texts(type);
  return texts ? Localization::Get(texts->title) : std::string();
}

std::string ExternalCV::GetLocalAlarmDescription(AlarmType type) {
  const AlarmTexts* texts = Texts(type);
  return texts ? Localization::Get(texts->description) : std::string();
}
