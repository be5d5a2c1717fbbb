#pragma once
// The mission-complete banner ("Prefabs/Popup/MissionBanner"): the mission's title slides up from
// below the screen, stays 1.5 s and slides back; the callback runs whenever the banner is destroyed.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "profile/MissionBannerDataStruct.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

class MissionBanner : public engine::Component {
 public:
  static constexpr float SlideSeconds = 0.5f;
  static constexpr float HoldSeconds = 1.5f;
  static constexpr float ShowSeconds = 2 * SlideSeconds + HoldSeconds;
  static constexpr const char* TemplatePath = "Prefabs/Popup/MissionBanner";

  engine::Transform* Tf_BannerParent = nullptr;
  engine::TextMesh* Text_MissionName = nullptr;
  // The banner's height: it starts this far below the bottom of the screen.
  float myLength = 120;

  void Initialize(MissionBannerDataStruct data, std::function<void()> callback);
  void OnDestroy() override;

  MissionBannerDataStruct data;
  std::string title;

  static engine::GameObject* Build();

 private:
  engine::Routine Slide();

  std::function<void()> DestroyCallback;
  bool arrived_ = false;
};
