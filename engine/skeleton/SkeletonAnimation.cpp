#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() {
  // Usable (as a model without metadata) before Initialize.
  auto data = SkeletonData::Empty("");
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
}

SkeletonAnimation::~SkeletonAnimation() {
  if (registered_)
    if (auto* system = SkeletonSystem::Find()) system->skeletons().Unregister(this);
}

void SkeletonAnimation::Awake() {
  if (registered_) return;
  registered_ = true;
  SkeletonSystem::Current().skeletons().Register(this);
}

void SkeletonAnimation::Initialize(std::string_view model) { Initialize(SkeletonSystem::Current().Load(model)); }

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
  const Color color = skeleton_->color;
  skeleton_ = std::make_unique<Skeleton>(data);
  skeleton_->color = color;
  state_ = std::make_unique<AnimationState>(data);
  MakePoints();
  if (!registered_ && gameObject()) Awake();
}

void SkeletonAnimation::MakePoints() {
  points_.clear();
  if (!gameObject()) return;
  for (const auto& bone : data().bones()) {
    Transform* point = transform()->Find(bone.name);
    if (!point) point = GameObject::Create(bone.name, transform())->transform();
    point->SetLocalPosition(bone.position);
    point->SetLocalScale(bone.scale);
    points_.push_back(point);
  }
}

Vec3 SkeletonAnimation::DrawPosition() const { return transform()->position(); }

Vec2 SkeletonAnimation::DrawSize() const { return WorldSize(*transform(), data().size() * data().scale()); }

int SkeletonAnimation::DrawLayer() const { return gameObject()->layer(); }

std::string SkeletonAnimation::DrawLabel() const {
  const TrackEntry* entry = state_->GetCurrent(0);
  return data().model() + " " + skeleton_->skinName() + "/" + (entry ? entry->animationName() : std::string());
}

Transform* SkeletonAnimation::FindPoint(std::string_view name) const {
  const int index = data().FindBone(name);
  return index >= 0 && static_cast<std::size_t>(index) < points_.size() ? points_[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

void SkeletonAnimation::SetToSetupPose() {
  skeleton_->SetToSetupPose();
  for (std::size_t i = 0; i < points_.size(); ++i) {
    points_[i]->SetLocalPosition(skeleton_->bones()[i].position);
    points_[i]->SetLocalScale(skeleton_->bones()[i].scale);
  }
}

void SkeletonAnimation::RefreshSkeletonAttachments() {
  skeleton_->SetSlotsToSetupPose();
  ApplyPoints();
}

void SkeletonAnimation::Step(float dt) {
  state_->Update(dt * timeScale_);
  ApplyPoints();
}

void SkeletonAnimation::ApplyPoints() {
  const TrackEntry* entry = state_->GetCurrent(0);
  if (!entry || !entry->animation() || entry->animation()->markers.empty()) return;
  const float t = entry->animationTime();
  for (const auto& marker : entry->animation()->markers) {
    const auto& keys = marker.keys;
    std::size_t next = 0;
    while (next < keys.size() && keys[next].time < t) ++next;
    Skeleton::BonePose pose;
    if (next == 0) {
      pose = {keys.front().position, keys.front().scale};
    } else if (next == keys.size()) {
      pose = {keys.back().position, keys.back().scale};
    } else {
      const auto& a = keys[next - 1];
      const auto& b = keys[next];
      const float span = b.time - a.time;
      const float u = span > 0 ? (t - a.time) / span : 1.0f;
      pose = {Vec3::Lerp(a.position, b.position, u), Vec3::Lerp(a.scale, b.scale, u)};
    }
    skeleton_->bone(marker.bone) = pose;
    if (static_cast<std::size_t>(marker.bone) < points_.size()) {
      Transform* point = points_[static_cast<std::size_t>(marker.bone)];
      point->SetLocalPosition(pose.position);
      point->SetLocalScale(pose.scale);
    }
  }
}

}  // namespace engine
