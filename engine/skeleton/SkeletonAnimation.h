#pragma once
// A skeleton on an object: a model's data, its pose (Skeleton) and its tracks (AnimationState).
// Named points of the model (Tf_headFront, Tf_End ...) are child objects that follow the marker keys
// of the animation on track 0, so other objects can be parented to them.
//
//   auto* pet = go->AddComponent<engine::SkeletonAnimation>();
//   pet->Initialize("Dog");
//   pet->state().SetAnimation(0, "idle", true);
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/render/Drawable.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonAnimation : public Component, public ColorTarget, public Drawable {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  // Loads the model's metadata (resources/Meta/Skeletons/<model>.json) and makes the points.
  void Initialize(std::string_view model);
  void Initialize(std::shared_ptr<const SkeletonData> data);

  AnimationState& state() { return *state_; }
  Skeleton& skeleton() { return *skeleton_; }
  const SkeletonData& data() const { return skeleton_->data(); }

  // Multiplies the frame time for this skeleton (0 freezes it: no completion, no events).
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  bool SetSkin(std::string_view name) { return skeleton_->SetSkin(name); }
  void SetFlipX(bool flipped) { skeleton_->scaleX = flipped ? -1.0f : 1.0f; }
  bool flipX() const { return skeleton_->scaleX < 0; }
  Color GetColor() const override { return skeleton_->color; }
  void SetColor(Color color) override { skeleton_->color = color; }
  void SetAlpha(float alpha) { skeleton_->color.a = alpha; }
  // Drawn or not; hiding does not stop the tracks.
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // This skeleton's own material ("_Black" tint and the like); copy it to clone it.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  // Drawn as its slots' attachment pictures, each on its slot's bone, in slot order; while none of
  // them has a picture, as a box of the model's size × its import scale, labelled "model skin/clip".
  Vec3 DrawPosition() const override;
  Vec2 DrawSize() const override;
  Color DrawColor() const override { return skeleton_->color; }
  bool DrawVisible() const override { return visible_ && isActiveAndEnabled(); }
  int DrawLayer() const override;
  std::string DrawLabel() const override;
  int DrawPartCount() const override;
  bool DrawPart(int index, PicturePart& part) const override;

  // The child object of a named point, or null.
  Transform* FindPoint(std::string_view name) const;
  // Bones and slots back to the setup pose; the points back to their setup placement.
  void SetToSetupPose();
  // Slots back to their setup attachments, then the current animation's pose applied again.
  void RefreshSkeletonAttachments();

  // Moves the tracks by dt (game time) times the time scale and poses the points.
  void Step(float dt);

  void Awake() override;

 private:
  void MakePoints();
  void ApplyPoints();
  void PlacePoints(const std::vector<char>* moved = nullptr);

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::vector<Transform*> points_;
  mutable std::vector<Affine2> boneWorld_;
  std::vector<char> moved_;
  mutable std::vector<PictureLookup> partLookups_;
  Material material_{"Skeleton/Default"};
  float timeScale_ = 1;
  bool visible_ = true;
  bool registered_ = false;
};

}  // namespace engine
