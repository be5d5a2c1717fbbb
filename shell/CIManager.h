#pragma once
// The logo scene: the one-time data wipe, two logo sets over a coloured background (a touch skips a
// fully shown set), the terms consent until accepted, the notification offer once, then the opening
// cartoon on the first run or the loading scene.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class CIManager : public engine::Component {
 public:
  std::vector<engine::ui::PackedSprite*> Ps_Logos;
  std::vector<engine::ui::PackedSprite*> Ps_Logos2;
  engine::Color LogoBackColor{1, 1, 1, 1};
  engine::Camera* cam = nullptr;
  bool IsValidTouch = false;
  bool IsNext = false;

  void SetLogoColor(engine::Color color);
  void SetLogoColor2(engine::Color color);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Scene 0: the persistent root with its managers (made again after a soft restart), the camera
  // and the logos.
  static void BuildScene();

 private:
  engine::Routine LogoRoutine();
  engine::Ref<engine::GameObject> waitedPopup_;
  engine::Routine ShowLogoSet(std::vector<engine::ui::PackedSprite*>& logos, bool clearNext);
};
