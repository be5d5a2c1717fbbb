/*
 * Moves a transform's position, local position or local scale between two vectors, on selected
 * axes. Capture reads the start and makes a relative end absolute; Apply then writes through the
 * same property choice, so Read and Write must cover the same cases.
 */
#include "engine/tween/TransformTween.h"

#include "engine/GameObject.h"

namespace engine {

TransformTween::TransformTween(Transform* transform, Property property, Vec3 end, float duration, unsigned axes)
    : Tween(duration), transform_(transform), property_(property), axes_(axes), end_(end) {
  // Found by its transform; it lives as long as the transform's object.
  Link(transform, transform->gameObject()->Life());
}

Vec3 TransformTween::Read() const {
  switch (property_) {
    case Property::Position:
      return transform_->position();
    case Property::LocalPosition:
      return transform_->localPosition();
    case Property::LocalScale:
      return transform_->localScale();
  }
  return {};
}

void TransformTween::Write(Vec3 v) const {
  switch (property_) {
    case Property::Position:
      transform_->SetPosition(v);
      break;
    case Property::LocalPosition:
      transform_->SetLocalPosition(v);
      break;
    case Property::LocalScale:
      transform_->SetLocalScale(v);
      break;
  }
}

void TransformTween::Capture() {
  start_ = Read();
  if (relative()) end_ = start_ + end_;
}

void TransformTween::Apply(float eased, bool atEnd) {
  const Vec3 value = atEnd ? end_ : Vec3::Lerp(start_, end_, eased);
  // With only some axes driven, the others are read at each step, so another tween or script can
  // move them meanwhile. With kX alone, y and z are written back as they were just read.
  Vec3 out = axes_ == kAll ? Vec3{} : Read();
  if (axes_ & kX) out.x = Round(value.x);
  if (axes_ & kY) out.y = Round(value.y);
  if (axes_ & kZ) out.z = Round(value.z);
  Write(out);
}

}  // namespace engine
