#pragma once
// Placement of a game object: local position, rotation and scale under an optional parent.
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion r) { localRotation_ = r; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s, s}; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  // World scale as the product of the scales up the hierarchy.
  Vec3 lossyScale() const;

  // Rotates about the local z axis by degrees.
  void RotateZ(float degrees) { localRotation_ = localRotation_ * Quaternion::AngleAxisZ(degrees); }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  // Mirrors horizontally by the sign of the local scale x.
  void SetFlipX(bool flipped);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the world placement by default; with worldPositionStays false the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  void DetachChildren();
  void SetAsLastSibling();
  void SetAsFirstSibling();
  int GetSiblingIndex() const;
  // Finds a descendant by a slash-separated path of names ("Go_Block/Text_Title").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class Engine;
  void RemoveChild(Transform* child);

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quaternion localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
