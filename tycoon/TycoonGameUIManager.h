#pragma once
// The part of a chapter's screen that belongs to no station: the icon of the stage's extra fail
// condition, the two treat buttons (a treat refills the least patient customer, a special treat every
// waiting one), the depth of the screen's canvases, and the failure spotlight with the spot it points
// at. The session sets it up, pauses it and asks it to show failures; a customer asks it for the
// automatic treat and its highlight.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameObjectTypeForDrop.h"
#include "tycoon/TycoonItemType.h"

class TycoonGameFail;
namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameUIManager : public engine::Component {
 public:
  // The depth of the screen's canvases in front of the main camera.
  static constexpr float CanvasDepth = 1600;
  // How long a failure's spotlight stays.
  static constexpr float FailShowSeconds = 3;

  TycoonGameFail* _tycoonFail = nullptr;
  engine::GameObject* Go_FailIcon = nullptr;
  // Frames 0 customers must not leave, 1 nothing thrown away, 2 nothing burnt or broken.
  engine::ui::PackedSprite* Ps_FailIcon = nullptr;
  engine::GameObject* Go_ItemOne = nullptr;
  engine::SkeletonAnimation* Sk_ItemOne = nullptr;
  engine::TextMesh* Text_ItemOne = nullptr;
  engine::GameObject* Go_ItemAll = nullptr;
  engine::SkeletonAnimation* Sk_ItemAll = nullptr;
  engine::TextMesh* Text_ItemAll = nullptr;
  std::vector<engine::Transform*> Tf_CanvasUI;
  // Spots of the chapter's layout the spotlight can point at.
  engine::Transform* Tf_1 = nullptr;
  engine::Transform* Tf_2 = nullptr;
  engine::Transform* Tf_3 = nullptr;

  bool IsPause = false;

  void Initialize(bool leaveMode, bool notUseTrashcanMode, bool dontFailMode);
  // Lays out and counts the treat buttons: the special treat takes the treat's place when the treat
  // is not offered.
  void RefreshCureItemCount(bool on_one, bool on_all);
  // The same for the buttons that are shown now.
  void RefreshCureItemCount();
  void Pause(bool state) { IsPause = state; }

  // Button handlers: one booster is spent only when the session serves a customer.
  void CureOne();
  void CureAll();
  // The automatic treat: only while a game runs; callback runs after the spend, once it has landed.
  void CureOneAuto(std::function<void()> callback);

  // Shows a failure for 3 s; effectComplete runs when the spotlight has gone.
  void FailEffect(TycoonGameFailType type, TycoonGameObjectTypeForDrop drop_type, std::function<void()> effectComplete);
  // Where the spotlight points for a failure, at z -200; (0, 0, -200) where no spot applies.
  engine::Vec3 MaskPos(TycoonGameFailType failType, TycoonGameObjectTypeForDrop drop_type) const;

  // The automatic treat's highlight: the customer and the treat button.
  void AutoCureOneEffect(engine::Vec3 target);
  void CloseAutoCureOneEffect();

  const engine::HandlerTable& Handlers() const override;

 private:
  void UseTreat(TycoonItemType type, std::function<void()> after);
  engine::Vec3 DropOrBrokenSpot(TycoonGameFailType failType, TycoonGameObjectTypeForDrop drop_type) const;
  static void Show(engine::GameObject* object, bool shown);
};
