#pragma once
// The mission-complete banner ("Prefabs/Popup/MissionBanner"): the mission's title slides in and
// out, and the callback runs when the banner is gone.
//
// First version: it holds the title for its showing time and then removes itself; the slide arrives
// with the missions.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "profile/MissionBannerDataStruct.h"

namespace engine {
class GameObject;
}

class MissionBanner : public engine::Component {
 public:
  static constexpr float ShowSeconds = 2.5f;
  static constexpr const char* TemplatePath = "Prefabs/Popup/MissionBanner";

  void Initialize(MissionBannerDataStruct data, std::function<void()> callback);
  void OnDestroy() override;

  MissionBannerDataStruct data;
  std::string title;

  static engine::GameObject* Build();

 private:
  std::function<void()> callback_;
};
