#pragma once
// The failure spotlight of a chapter screen: a dark backdrop over the screen with two see-through
// circles, a large one on the spot where the stage's extra condition struck and a small one on the
// fail-condition icon, and a message box with the reason. It hides again after the time it was
// given and then tells its caller. The two circles alone highlight the automatic treat.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "tycoon/TycoonGameFailType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameFail : public engine::Component {
 public:
  engine::GameObject* Go_MessageBox = nullptr;
  engine::TextMesh* Text_Note = nullptr;
  // The backdrop, sized to the screen in layout units.
  engine::ui::PackedSprite* MaskingBack = nullptr;
  engine::Transform* MaskCircle = nullptr;
  engine::Transform* MaskCircle_Penalty = nullptr;
  // Where the small circle goes on a failure: the fail-condition icon.
  engine::Transform* Tf_MaskPenalryTarget = nullptr;

  // Sizes the backdrop and hides everything; the scene builder calls it once the parts are bound.
  void Awake() override;
  void Open(TycoonGameFailType type, engine::Vec3 box_position, engine::Vec3 maskPos, std::function<void()> endCallback,
            float showMaskingTime);
  void JustMaskOpen(engine::Vec3 bigPos, engine::Vec3 smallPos);
  void JustMaskClose();
  // The localized reason: "TycoonFailAlert{0}" with the fail type's number.
  static std::string GetNote(TycoonGameFailType type);
  // The backdrop and the large circle are up.
  bool IsShown() const;

 private:
  engine::Routine CloseAfter(float seconds, std::function<void()> endCallback);
  void ShowMasks(bool shown);
  void SetVisible(engine::GameObject* object, bool shown, const char* name);
};
