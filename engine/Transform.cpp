/*
 * Converts between local and world placement by walking the parent links on each call. No world
 * value is cached, so a change to an ancestor shows at the next read. World setters go through the
 * parent's inverse and store only local values. A child's parent link and its parent's child list
 * must agree; SetParent updates both and refuses cycles, which would make the upward loops
 * endless.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Vec3 Transform::lossyScale() const {
  Vec3 scale = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) scale = Vec3::Scale(scale, t->localScale_);
  return scale;
}

Quaternion Transform::rotation() const {
  Quaternion r = localRotation_;
  // Each ancestor multiplies on the left, so the child's own rotation applies first and the root's
  // last.
  for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
  return r;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  // Each level scales, rotates, then translates: with scale 2, no rotation and position x 5, local
  // x 1 becomes 7.
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localRotation_ * Vec3::Scale(p, t->localScale_) + t->localPosition_;
  return p;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

static Vec3 SafeDivide(Vec3 a, Vec3 b) {
  // A zero scale has no inverse, so that axis yields 0 instead of infinity or NaN.
  auto div = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Ancestors are undone first, from the root down, then this level in reverse order: with the
  // same numbers, x 7 gives (7 - 5) / 2 = 1.
  const Vec3 parentSpace = parent_ ? parent_->InverseTransformPoint(world) : world;
  return SafeDivide(localRotation_.Inverse() * (parentSpace - localPosition_), localScale_);
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quaternion world) {
  localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
}

void Transform::SetFlipX(bool flipped) {
  const float magnitude = localScale_.x < 0 ? -localScale_.x : localScale_.x;
  localScale_.x = flipped ? -magnitude : magnitude;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values must be read before the link changes; afterwards they would be computed through
  // the new parent.
  const Vec3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // World scale 6 under a parent of world scale 2 is stored as 3.
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  gameObject_->engine_.RefreshActive(*gameObject_, parent_ ? parent_->gameObject_->activeInHierarchy() : true);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent removes each child from children_.
  const auto children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Needs this transform to be in the parent's list, as erasing end() is undefined.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  siblings.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  siblings.insert(siblings.begin(), this);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Takes the first match without backtracking: with two children named A, only the second
    // holding B, "A/B" gives null. An empty path never gets here and returns this transform.
    for (Transform* child : at->children_)
      if (child->gameObject_->name() == part && !child->gameObject_->destroyQueued()) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace engine
