#pragma once
// Platform constants. This first version holds the game's store page, read from the settings file
// "Settings/ExternalLinks" ({"QuillbitApplicationURL": address}), and the once-a-day reminder to sign
// in with a social account, and the boosters' analytics ids.
#include <string>

struct ExternalCV {
  // The game's page in the app store; empty (with a log line) when the settings do not name it.
  static std::string QuillbitApplicationURL();
  // The terms of use and the privacy policy, from the same settings file.
  static std::string TermsOfUseURL();
  static std::string PrivacyPolicyURL();
  // True when a whole day lies between the start of the stored "FBLoginWarning" date and the
  // server-corrected now; true when the key is missing.
  static bool IsShowRecommandLogin();
  // Stores today's server date under "FBLoginWarning".
  static void SetRecommandFacebookLogin();
  // The analytics id of a booster (0 to 6); "" for any other value.
  static std::string AnalyticsTycoonitemId(int type);
};
