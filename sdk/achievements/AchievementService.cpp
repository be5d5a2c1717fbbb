/*
 * Keeps a whole achievements service in memory, in one State shared by the process. Define fills
 * the list, Authenticate opens the session, and loading, reporting and showing the screen depend
 * on that session. Calls that can be scripted turn their next outcome into an Answer first, then
 * change the state and run the callback before returning.
 */
#include "sdk/achievements/AchievementService.h"

#include <algorithm>

namespace sdk {

namespace {

struct State {
  bool authenticated = false;
  std::vector<AchievementDescription> list;
  // Percentages are kept as the caller passed them, before any clamping.
  std::vector<std::pair<std::string, double>> reports;
  int shows = 0;
  CallScript script;
};

State& S() {
  static State state;
  return state;
}

// Whether the call answers, and if so whether it succeeds.
enum class Answer { Succeed, Fail, Empty, None };

// Takes the next scripted outcome for the call; with none queued, the call succeeds.
Answer Scripted(const std::string& call) {
  const std::optional<ScriptedOutcome> outcome = S().script.Next(call);
  if (!outcome) return Answer::Succeed;
  switch (outcome->kind) {
    case ScriptedOutcomeKind::NoNetwork:
    case ScriptedOutcomeKind::ErrorStatus:
    case ScriptedOutcomeKind::Throw: return Answer::Fail;
    case ScriptedOutcomeKind::Empty: return Answer::Empty;
    case ScriptedOutcomeKind::Never: return Answer::None;
    default: return Answer::Succeed;
  }
}

}  // namespace

void AchievementService::Authenticate(const std::function<void(bool)>& callback) {
  const Answer answer = Scripted("authenticate");
  if (answer == Answer::None) return;
  // Empty has no meaning for a sign-in and counts as success.
  if (answer != Answer::Fail) S().authenticated = true;
  if (callback) callback(answer != Answer::Fail);
}

bool AchievementService::IsAuthenticated() { return S().authenticated; }

void AchievementService::ShowAchievementsUI() {
  if (S().authenticated) ++S().shows;
}

void AchievementService::LoadAchievements(const std::function<void(std::vector<AchievementDescription>)>& callback) {
  // While signed out the script is not consulted, so a queued outcome waits for the first
  // signed-in call.
  const Answer answer = S().authenticated ? Scripted("load") : Answer::Fail;
  if (answer == Answer::None) return;
  // The caller gets a copy; a failure and an empty answer look the same to it.
  if (callback) callback(answer == Answer::Succeed ? S().list : std::vector<AchievementDescription>{});
}

void AchievementService::ReportProgress(const std::string& id, double percent,
                                        const std::function<void(bool)>& callback) {
  Answer answer = S().authenticated ? Scripted("report") : Answer::Fail;
  auto found = std::find_if(S().list.begin(), S().list.end(), [&](const auto& a) { return a.id == id; });
  // An unknown id is refused, but its scripted outcome has already been used up. A scripted Never
  // is still silent for such an id.
  if (answer == Answer::Succeed && found == S().list.end()) answer = Answer::Fail;
  if (answer == Answer::None) return;
  if (answer == Answer::Succeed) {
    S().reports.emplace_back(id, percent);
    found->hidden = false;
    // Progress never goes down: 40 after 60 leaves 60, though the report list holds both. A report
    // of 130 is stored as 100 and completes the achievement.
    found->percentCompleted = std::max(found->percentCompleted, std::clamp(percent, 0.0, 100.0));
    found->completed = found->percentCompleted >= 100;
  }
  if (callback) callback(answer == Answer::Succeed);
}

// Ids are not checked for duplicates; ReportProgress updates the first match only.
void AchievementService::Define(const std::string& id, bool hidden) {
  AchievementDescription description;
  description.id = id;
  description.hidden = hidden;
  S().list.push_back(description);
}

// Ends the session only: the list, the reports and the script stay.
void AchievementService::SignOut() { S().authenticated = false; }
const std::vector<std::pair<std::string, double>>& AchievementService::Reports() { return S().reports; }
int AchievementService::ShowCount() { return S().shows; }
CallScript& AchievementService::Script() { return S().script; }
// Assigns in place, so references from Reports and Script stay valid but now see the emptied
// state.
void AchievementService::ResetForTests() { S() = State{}; }

}  // namespace sdk
