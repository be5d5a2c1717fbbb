#pragma once
// Another player's public profile as the game carries it: account id, nickname, the cleared-quest,
// pet and furniture-skin texts of the public row, and the time of its last change.
//
// First version: the fields the friend lists fill; the public-profile reads come with the visits.
#include <string>
#include <utility>

#include "engine/DateTime.h"

struct BackendUserInformation {
  std::string indate;
  std::string nickname;
  std::string clearedQuest;
  std::string pet;
  std::string furnitureSkin;
  engine::DateTime LastUpdateDate;

  BackendUserInformation() = default;
  BackendUserInformation(std::string indate_, std::string nickname_, std::string clearedQuest_, std::string pet_,
                         std::string furnitureSkin_, engine::DateTime lastUpdateDate)
      : indate(std::move(indate_)),
        nickname(std::move(nickname_)),
        clearedQuest(std::move(clearedQuest_)),
        pet(std::move(pet_)),
        furnitureSkin(std::move(furnitureSkin_)),
        LastUpdateDate(lastUpdateDate) {}
};
