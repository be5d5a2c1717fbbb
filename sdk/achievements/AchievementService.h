#pragma once
// The platform achievements service as the game calls it: sign in the local player, whether signed
// in, open the service's screen, load the achievement list and report progress for an id. Answers
// come at once, on the caller's thread (the main thread).
//
// Scripts on "authenticate", "load" and "report": ErrorStatus and NoNetwork answer a failure (sign-in
// refused, no list, report refused); Empty on "load" answers an empty list; Never gives no answer.
#include <functional>
#include <string>
#include <vector>

#include "sdk/common/CallScript.h"

namespace sdk {

struct AchievementDescription {
  std::string id;
  double percentCompleted = 0;
  bool completed = false;
  bool hidden = false;
  std::string lastReportedDate;
};

struct AchievementService {
  static void Authenticate(const std::function<void(bool)>& callback);
  static bool IsAuthenticated();
  static void ShowAchievementsUI();
  static void LoadAchievements(const std::function<void(std::vector<AchievementDescription>)>& callback);
  // percent 0 to 100; 100 completes the achievement, a report on a hidden one reveals it.
  static void ReportProgress(const std::string& id, double percent, const std::function<void(bool)>& callback);

  // The service's configuration: the ids it knows (hidden or not).
  static void Define(const std::string& id, bool hidden = false);
  static void SignOut();
  // Every report that reached the service, in order.
  static const std::vector<std::pair<std::string, double>>& Reports();
  static int ShowCount();
  static CallScript& Script();
  static void ResetForTests();
};

}  // namespace sdk
