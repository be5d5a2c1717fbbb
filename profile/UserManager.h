#pragma once
// The static hub through which every screen reads and changes the one player profile.
//
// Sources: UserManager.cpp (load and save), UserManagerProgress.cpp (progress questions the
// profile's own rules ask). The currency and progress operations live in their own sources.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "profile/SectionInformation.h"
#include "profile/User.h"
#include "profile/UserDataSavingType.h"

struct UserManager {
  // The loaded profile; null until `Load`.
  static std::unique_ptr<User> user;

  // Stored-setting keys of the local save.
  static constexpr std::string_view UserKey = "User1";
  static constexpr std::string_view StageKey = "User4";
  static constexpr std::string_view SkinKey = "User5";
  // Where a "User1" that failed its check, or could not be read, is kept before a new player starts.
  static constexpr std::string_view RejectedUserKey = "User1_rejected";
  static constexpr std::string_view ResetGuardKey = "ResetToTheEarlyAccessData";

  // Rebuilds `user` from "User1", "User4" and "User5"; a new player when "User1" is missing or
  // unreadable. Saves nothing.
  static void Load();
  // The JSON of one part, stored under its key; "" and nothing stored without a profile.
  static std::string GetData(UserDataSavingType type);
  // Rewrites the five save keys in one commit. The cloud copy is asked for with `IsServerBackup`.
  static void Save(bool IsServerBackup);
  static void CheckStoryIntegrity();
  // The one-time wipe of every stored setting for an app of major version 2 and later.
  static void ResetToTheEarlyAccessDatas();

  // Progress.
  static int CurStageIndex();
  static bool IsClearedTutorial(int tutorialIndex);
  static bool IsAllClearStage();
  // More records than the 240 standard stages.
  static bool IsAllClearStandardStage();

  // Section records (stand-in: filled by tests until the section bookkeeping arrives).
  static std::vector<SectionInformation> sectionInformations;
  // keyFullCount of the first record with that level; 0 when none.
  static int GetSectionKeyFullCount(int sectionLevel);
};
