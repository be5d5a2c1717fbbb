#pragma once
// Platform constants: the outside pages the game opens (read from the settings file
// "Settings/ExternalLinks", one address per name), the local reminders' waits and texts, the
// once-a-day reminder to sign in with a social account, and the boosters' analytics ids.
#include <cstdint>
#include <string>

#include "platform/AlarmType.h"

struct ExternalCV {
  // Each is empty (with a log line) when the settings do not name it.
  static std::string TermsOfUseURL();
  static std::string PrivacyPolicyURL();
  static std::string FacebookURL();
  static std::string InstagramURL();
  static std::string TwitterURL();
  static std::string YoutubeURL();
  // The game's page in the app store.
  static std::string QuillbitApplicationURL();
  // The service terms opened from the settings popup.
  static std::string ServiceTermsURL();

  // True when a whole day lies between the start of the stored "FBLoginWarning" date and the
  // server-corrected now; true when the key is missing.
  static bool IsShowRecommandLogin();
  // Stores today's server date under "FBLoginWarning".
  static void SetRecommandFacebookLogin();
  // The analytics id of a booster (0 to 6); "" for any other value.
  static std::string AnalyticsTycoonitemId(int type);

  // Seconds from now until the reminder should fire; 0 means none.
  static std::int64_t GetLocalAlarmWaitTime(AlarmType type);
  // In the language active now; "" for an unknown type.
  static std::string GetLocalAlarmTitle(AlarmType type);
  static std::string GetLocalAlarmDescription(AlarmType type);
};
