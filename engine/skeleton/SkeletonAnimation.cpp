/*
 * Binds a model's pose and tracks to a game object. Initialize builds a Skeleton and an
 * AnimationState from the same data and makes a child transform per bone; Step then advances the
 * tracks, writes track 0's keys into the skeleton and moves the children. points_ and boneWorld_
 * run parallel to the data's bones, so one index serves all three. Drawing needs DrawPartCount
 * before DrawPart, since the count call prepares the matrices and lookups the parts use.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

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
  // Find may give null, so a skeleton that outlives the system skips unregistering.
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
  // Only the colour is carried over to the new Skeleton; flip and skin start afresh.
  const Color color = skeleton_->color;
  skeleton_ = std::make_unique<Skeleton>(data);
  skeleton_->color = color;
  state_ = std::make_unique<AnimationState>(data);
  MakePoints();
  // Covers an Initialize that comes before Awake; the flag keeps the later Awake from registering
  // twice.
  if (!registered_ && gameObject()) Awake();
}

void SkeletonAnimation::MakePoints() {
  points_.clear();
  if (!gameObject()) return;
  for (const auto& bone : data().bones()) {
    // An existing child of that name is reused, so initializing again keeps whatever is parented
    // to it.
    Transform* point = transform()->Find(bone.name);
    if (!point) point = GameObject::Create(bone.name, transform())->transform();
    points_.push_back(point);
  }
  PlacePoints();
}

// Points are the skeleton object's children, so a bone under a parent is placed where the chain puts it.
// With `moved`, only the points of those bones and of the bones under them (code may hold the others).
void SkeletonAnimation::PlacePoints(const std::vector<char>* moved) {
  if (points_.empty()) return;
  skeleton_->BoneTransforms(boneWorld_);
  const auto& bones = skeleton_->bones();
  const bool turns = data().hasRotations();
  for (std::size_t i = 0; i < points_.size() && i < bones.size(); ++i) {
    if (moved && !(*moved)[i]) continue;
    const Affine2& world = boneWorld_[i];
    // Scales multiply up the parent chain: 2 under a parent of 0.5 gives 1. Depth stays the bone's
    // own z.
    Vec3 scale = bones[i].scale;
    for (int parent = data().bones()[i].parent; parent >= 0; parent = data().bones()[static_cast<std::size_t>(parent)].parent)
      scale = Vec3::Scale(scale, bones[static_cast<std::size_t>(parent)].scale);
    points_[i]->SetLocalPosition({world.tx, world.ty, bones[i].position.z});
    points_[i]->SetLocalScale(scale);
    // The angle is read back from the matrix's x axis: a = 0, b = 1 gives 90 degrees.
    const float degrees = std::atan2(world.b, world.a) * kRad2Deg;
    if (turns) points_[i]->SetLocalRotation(degrees == 0 ? Quaternion::identity() : Quaternion::AngleAxisZ(degrees));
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
  // The bound check matters while no points exist, as when the data was set without a game object.
  return index >= 0 && static_cast<std::size_t>(index) < points_.size() ? points_[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

void SkeletonAnimation::SetToSetupPose() {
  skeleton_->SetToSetupPose();
  PlacePoints();
}

void SkeletonAnimation::RefreshSkeletonAttachments() {
  // Slots are reset first because ApplyPoints sets only those with a key at or before the current
  // time.
  skeleton_->SetSlotsToSetupPose();
  ApplyPoints();
}

void SkeletonAnimation::Step(float dt) {
  state_->Update(dt * timeScale_);
  ApplyPoints();
}

void SkeletonAnimation::ApplyPoints() {
  const TrackEntry* entry = state_->GetCurrent(0);
  if (!entry || !entry->animation()) return;
  const float t = entry->animationTime();
  for (const auto& track : entry->animation()->slots) {
    const SkeletonData::AttachmentKey* shown = nullptr;
    // Keys are sorted, so the last match wins: with keys at 0 and 0.5, time 0.7 shows the second.
    // Before the first key the slot keeps what it has.
    for (const auto& key : track.keys)
      if (key.time <= t) shown = &key;
    if (shown) skeleton_->SetAttachment(data().slots()[static_cast<std::size_t>(track.slot)].name, shown->attachment);
  }
  if (entry->animation()->markers.empty()) return;
  for (const auto& marker : entry->animation()->markers) {
    const auto& keys = marker.keys;
    // Finds the first key at or after t, then blends from the one before it; outside the keys the
    // end pose holds. Keys at 1 and 3 with t = 2 give u = 0.5.
    std::size_t next = 0;
    while (next < keys.size() && keys[next].time < t) ++next;
    Skeleton::BonePose pose;
    if (next == 0) {
      pose = {keys.front().position, keys.front().scale, keys.front().rotation};
    } else if (next == keys.size()) {
      pose = {keys.back().position, keys.back().scale, keys.back().rotation};
    } else {
      const auto& a = keys[next - 1];
      const auto& b = keys[next];
      const float span = b.time - a.time;
      const float u = span > 0 ? (t - a.time) / span : 1.0f;
      pose = {Vec3::Lerp(a.position, b.position, u), Vec3::Lerp(a.scale, b.scale, u), engine::Lerp(a.rotation, b.rotation, u)};
    }
    skeleton_->bone(marker.bone) = pose;
  }
  const auto& bones = data().bones();
  moved_.assign(bones.size(), 0);
  for (const auto& marker : entry->animation()->markers) moved_[static_cast<std::size_t>(marker.bone)] = 1;
  // One forward pass reaches all descendants, because a parent's index is lower than its
  // children's.
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].parent >= 0 && moved_[static_cast<std::size_t>(bones[i].parent)]) moved_[i] = 1;
  PlacePoints(&moved_);
}

int SkeletonAnimation::DrawPartCount() const {
  skeleton_->BoneTransforms(boneWorld_);
  const std::size_t slots = static_cast<std::size_t>(skeleton_->slotCount());
  // Grows only, so lookups persist between draws; growing may relocate them and end pointers that
  // DrawPart gave out.
  if (partLookups_.size() < slots) partLookups_.resize(slots);
  return static_cast<int>(slots);
}

// Matrices apply right to left: the attachment's offset and turn, its bone, import scale with
// flip, then the object.
bool SkeletonAnimation::DrawPart(int index, PicturePart& part) const {
  const Attachment* attachment = skeleton_->GetSlotAttachment(index);
  if (!attachment || attachment->sprite.empty()) return false;
  const int bone = data().slots()[static_cast<std::size_t>(index)].bone;
  // Skeleton units to the object: the import scale and the flip.
  Affine2 place = Affine2::Of(*transform()) * Affine2::Scale(data().scale() * skeleton_->scaleX, data().scale() * skeleton_->scaleY);
  if (bone >= 0 && static_cast<std::size_t>(bone) < boneWorld_.size()) place = place * boneWorld_[static_cast<std::size_t>(bone)];
  const float radians = attachment->rotation * kDeg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  part.name = attachment->sprite;
  part.toWorld = place * Affine2{c, s, -s, c, attachment->x, attachment->y};
  part.size = {attachment->width, attachment->height};
  part.color = skeleton_->color;
  part.lookup = &partLookups_[static_cast<std::size_t>(index)];
  return true;
}

}  // namespace engine
