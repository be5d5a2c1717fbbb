#pragma once
// One server row of stage data: the stage file's name ("12-2") with its level-design and tool parts.
#include <string>

struct LevelDesignInfo {
  LevelDesignInfo() = default;
  LevelDesignInfo(std::string name_, std::string levelDesign_, std::string upgradeInfo_)
      : name(std::move(name_)), levelDesign(std::move(levelDesign_)), upgradeInfo(std::move(upgradeInfo_)) {}

  std::string name;
  std::string levelDesign;
  std::string upgradeInfo;
};
