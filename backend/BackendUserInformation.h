#pragma once
// Another player's public profile as the random visit and the friend lists fetch it: the account,
// the nickname, the three texts of the public row and when it was last seen.
#include <string>

#include "engine/DateTime.h"

struct BackendUserInformation {
  BackendUserInformation() = default;
  BackendUserInformation(std::string indate_, std::string nickname_, std::string clearedQuest_, std::string pet_,
                         std::string furnitureSkin_, engine::DateTime lastUpdateDate)
      : indate(std::move(indate_)),
        nickname(std::move(nickname_)),
        clearedQuest(std::move(clearedQuest_)),
        pet(std::move(pet_)),
        furnitureSkin(std::move(furnitureSkin_)),
        LastUpdateDate(lastUpdateDate) {}

  std::string indate;
  std::string nickname;
  std::string clearedQuest;
  std::string pet;
  std::string furnitureSkin;
  engine::DateTime LastUpdateDate;
};
