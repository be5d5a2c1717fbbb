/*
 * Game events are turned into achievement reports in two layers. The Check methods compare profile
 * counts with thresholds and pass each reached achievement to Report, which looks up the
 * platform's id and registers it as complete. The lower layer talks to the achievement service,
 * refuses to work without a sign-in and answers through optional callbacks. Nothing about what was
 * already reported is kept here, so the checks may be run again at any time and simply report the
 * same achievements once more.
 */
#include "story/AchievementManager.h"

#include <algorithm>

#include "backend/GPGSManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/QuestCV.h"

namespace {
engine::Ref<AchievementManager> instance;

using ID = AchievementManager::AchievementID;
using State = AchievementManager::CALLBACKSTATE;

// Position matters: GetAchievementID uses the enum value as the index into this list and the
// Android one, so an entry added or moved in one must be added or moved in the other and in
// AchievementID.
constexpr const char* kIds[] = {"zq.ach.story01",          "zq.ach.livingroom",          "zq.ach.kitchen",
                                "zq.ach.frontgarden",      "zq.ach.upgrades.01",         "zq.ach.upgrades.02",
                                "zq.ach.upgrades.03",      "zq.ach.upgrades.04",         "zq.ach.petpurchase.01",
                                "zq.ach.petpurchase.02",   "zq.ach.petpurchase.03",      "zq.ach.furniturepurchase.01",
                                "zq.ach.furniturepurchase.02", "zq.ach.furniturepurchase.03", "zq.ach.accpurchase.01",
                                "zq.ach.accpurchase.02",   "zq.ach.accpurchase.03"};
// The ids the Android games service issued for the same achievements, in the same order.
constexpr const char* kAndroidIds[] = {
    "CgkIqb7x9ZkQEAIQAQ", "CgkIqb7x9ZkQEAIQAg", "CgkIqb7x9ZkQEAIQAw", "CgkIqb7x9ZkQEAIQBA", "CgkIqb7x9ZkQEAIQBQ",
    "CgkIqb7x9ZkQEAIQBg", "CgkIqb7x9ZkQEAIQBw", "CgkIqb7x9ZkQEAIQCA", "CgkIqb7x9ZkQEAIQCQ", "CgkIqb7x9ZkQEAIQCg",
    "CgkIqb7x9ZkQEAIQCw", "CgkIqb7x9ZkQEAIQDA", "CgkIqb7x9ZkQEAIQDQ", "CgkIqb7x9ZkQEAIQDg", "CgkIqb7x9ZkQEAIQDw",
    "CgkIqb7x9ZkQEAIQEA", "CgkIqb7x9ZkQEAIQEQ"};

bool IsAndroid() { return engine::Application::platform == engine::RuntimePlatform::Android; }

void Answer(const AchievementManager::Callback& callback, State state) {
  if (callback) callback(state);
}

// The result points into the given list and is valid only as long as that list, so callers use it
// inside the callback that owns the list.
const sdk::AchievementDescription* FindIn(const std::vector<sdk::AchievementDescription>& list, const std::string& id) {
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.id == id; });
  return found == list.end() ? nullptr : &*found;
}

// Percent runs from 0 to 100 here, unlike the 0 to 1 fraction that the second RegisterAchivement
// takes.
void ReportPercent(const std::string& id, double percent, AchievementManager::Callback callback) {
  sdk::AchievementService::ReportProgress(id, percent, [callback](bool ok) {
    Answer(callback, ok ? State::Success : State::RegisterFail);
  });
}
}  // namespace

AchievementManager* AchievementManager::Instance() { return engine::CachedInstance(instance); }

// The sign-in result is only logged; later calls ask the service for its current state instead of
// relying on this answer.
void AchievementManager::Start() {
  sdk::AchievementService::Authenticate([](bool state) {
    engine::Log::Info("(AchievementManager) GameCenter sign-in has been performed. state = " +
                      std::string(state ? "True" : "False"));
  });
}

std::string AchievementManager::GetAchievementID(AchievementID id) {
  const int value = static_cast<int>(id);
  // The bounds come from kIds but guard the Android list too, which is why both need the same
  // length.
  if (value < 0 || value >= static_cast<int>(std::size(kIds))) return "";
  return IsAndroid() ? kAndroidIds[value] : kIds[value];
}

void AchievementManager::RegisterAchivement(const std::string& id, bool done, Callback callback, bool completeCheck) {
  // The sign-in is checked before done, so a caller who is signed out gets InAccessible even for
  // an achievement that isn't reached yet.
  if (!sdk::AchievementService::IsAuthenticated()) {
    engine::Log::Info("(AchievementManager) state = InAccessible");
    Answer(callback, State::InAccessible);
    return;
  }
  if (!done) {
    engine::Log::Info("(AchievementManager) state = Invalid");
    Answer(callback, State::Invalid);
    return;
  }
  // Only Android looks the achievement up first, to tell an unknown id and an already completed
  // one apart from a real report. Elsewhere completeCheck has no effect and 100 percent is sent
  // directly.
  if (IsAndroid() && completeCheck) {
    // The list arrives later, so the id is captured as a copy; the caller's string may be gone by
    // then.
    sdk::AchievementService::LoadAchievements([id, callback](std::vector<sdk::AchievementDescription> list) {
      const sdk::AchievementDescription* found = FindIn(list, id);
      if (!found) return Answer(callback, State::NotDetectedID);
      if (found->completed) return Answer(callback, State::AlreadyComplete);
      sdk::AchievementService::ReportProgress(id, 100, [callback](bool ok) {
        engine::Log::Info(std::string("Report complete. state = ") + (ok ? "true" : "false"));
        Answer(callback, ok ? State::Success : State::RegisterFail);
      });
    });
    return;
  }
  ReportPercent(id, 100, std::move(callback));
}

void AchievementManager::RegisterAchivement(const std::string& id, float percent, bool IsJustAssent,
                                            Callback callback) {
  if (!sdk::AchievementService::IsAuthenticated()) return Answer(callback, State::InAccessible);
  // The fraction is limited before scaling: 0.25 becomes 25, 1.5 becomes 100 and -1 becomes 0.
  const double scaled = std::clamp(static_cast<double>(percent), 0.0, 1.0) * 100;
  // Without IsJustAssent the value is sent as it is, with no look at the progress the service
  // already holds.
  if (!IsJustAssent) return ReportPercent(id, scaled, std::move(callback));
  sdk::AchievementService::LoadAchievements([id, scaled, callback](std::vector<sdk::AchievementDescription> list) {
    const sdk::AchievementDescription* found = FindIn(list, id);
    if (!found) return Answer(callback, State::NotDetectedID);
    // Progress only goes up; an equal or higher one on the service gets no answer.
    if (found->percentCompleted < scaled) ReportPercent(id, scaled, callback);
  });
}

void AchievementManager::SearchHiddenAchievement(const std::string& id, Callback callback) {
  if (!sdk::AchievementService::IsAuthenticated()) return Answer(callback, State::InAccessible);
  sdk::AchievementService::LoadAchievements([id, callback](std::vector<sdk::AchievementDescription> list) {
    const sdk::AchievementDescription* found = FindIn(list, id);
    if (!found) return Answer(callback, State::NotDetectedID);
    // Only an achievement that is still hidden gets the report, and with progress 0, so it does
    // not move closer to completion.
    if (!found->hidden) return Answer(callback, State::NotHidden);
    ReportPercent(id, 0, callback);
  });
}

void AchievementManager::GetAchievementList(std::function<void(std::vector<sdk::AchievementDescription>)> callback) {
  if (!sdk::AchievementService::IsAuthenticated()) {
    // A signed-out caller gets an empty list at once, so the callback needs no separate case for
    // failure.
    if (callback) callback({});
    return;
  }
  sdk::AchievementService::LoadAchievements(std::move(callback));
}

void AchievementManager::ShowAchievementUI() {
  if (sdk::AchievementService::IsAuthenticated()) return sdk::AchievementService::ShowAchievementsUI();
  // Signing in takes two steps, first the games login and then the achievement service, and the
  // list opens only if both succeed. A refusal at either step ends quietly.
  if (GPGSManager* gpgs = GPGSManager::Instance())
    gpgs->LoginGPGS([](bool ok) {
      if (ok) sdk::AchievementService::Authenticate([](bool signedIn) {
          if (signedIn) sdk::AchievementService::ShowAchievementsUI();
        });
    });
}

// Asks for the completed check, so on Android repeated game checks stop at the lookup once an
// achievement is done.
void AchievementManager::Report(AchievementID id) { RegisterAchivement(GetAchievementID(id), true, nullptr, true); }

// Reports every threshold reached and not just the highest: with rows at 1, 10 and 30, a count of
// 12 reports the first two. A report that failed earlier therefore gets another chance at the next
// check.
void AchievementManager::ReportAtLeast(int count, const std::vector<std::pair<int, AchievementID>>& rows) {
  for (const auto& [threshold, id] : rows)
    if (count >= threshold) Report(id);
}

void AchievementManager::CheckAllAchievements() {
  ++allChecks;
  CheckFirstStory();
  CheckCahpterClear();
  // The empty list stands for all four chapters that have an upgrade achievement.
  CheckTycoonUpgrade({});
  CheckAdoptCount();
  CheckFurnitureCount();
  CheckPetSkinCount();
}

void AchievementManager::CheckFirstStory() {
  if (!UserManager::user) return;
  ReportAtLeast(static_cast<int>(UserManager::user->ClearedQuestList.size()), {{1, ID::HomeSweetHome}});
}

void AchievementManager::CheckCahpterClear() {
  // The thresholds add up over the chapters, because the cleared list is counted as a whole. If
  // the first three chapters had 5, 7 and 9 quests they would be 5, 12 and 21, and 13 cleared
  // quests would report the first two.
  if (!UserManager::user) return;
  const int one = QuestCV::ChapterQuestCount(0), two = one + QuestCV::ChapterQuestCount(1),
            three = two + QuestCV::ChapterQuestCount(2);
  ReportAtLeast(static_cast<int>(UserManager::user->ClearedQuestList.size()),
                {{one, ID::GettingCozy}, {two, ID::SomethingsCooking}, {three, ID::SoilToil}});
}

void AchievementManager::CheckTycoonUpgrade(const std::vector<TycoonGameType>& type) {
  upgradeChecks.push_back(type);
  if (!UserManager::user) return;
  const std::vector<TycoonGameType> chapters =
      type.empty() ? std::vector<TycoonGameType>{TycoonGameType::CookGame, TycoonGameType::PlantsGame,
                                                 TycoonGameType::FixGame, TycoonGameType::DessertGame}
                   : type;
  for (TycoonGameType chapter : chapters) {
    // A chapter counts only when its upgrades are complete; partial progress is not reported.
    if (!UserManager::IsCompleteUpgrade(chapter)) continue;
    switch (chapter) {
      case TycoonGameType::CookGame: Report(ID::Culinarian); break;
      case TycoonGameType::PlantsGame: Report(ID::GreenFingers); break;
      case TycoonGameType::FixGame: Report(ID::Handyman); break;
      case TycoonGameType::DessertGame: Report(ID::Patissier); break;
      default: break;  // the later chapters have no upgrade achievement
    }
  }
}

void AchievementManager::CheckAdoptCount() {
  // Counted before the profile check, so a call made without a profile is included.
  ++adoptChecks;
  if (!UserManager::user) return;
  ReportAtLeast(UserManager::user->PetAdoptCount,
                {{1, ID::AnimalLover1}, {3, ID::AnimalLover2}, {5, ID::AnimalLover3}});
}

void AchievementManager::CheckFurnitureCount() {
  ++furnitureChecks;
  if (!UserManager::user) return;
  // The count covers furniture skins bought, so 9 reports only the first achievement and 10 adds
  // the second.
  ReportAtLeast(UserManager::GetPurchaseFurnitureSkinCount(),
                {{1, ID::FirstInvestment}, {10, ID::SpicingThingsUp}, {30, ID::TotalMakeover}});
}

void AchievementManager::CheckPetSkinCount() {
  ++petSkinChecks;
  // PetManager supplies this count, so the thresholds are measured against its full-skin total and
  // not against a list in the profile.
  ReportAtLeast(PetManager::GetSkinFullCount(),
                {{1, ID::RookieFashionista}, {10, ID::AdeptFashionista}, {30, ID::VeteranFashionista}});
}
