/*
 * Turns a model's JSON into the tables that skeletons and animations share. Parse starts from
 * Empty and reads bones, slots, skins and animations in that order, because each stage resolves
 * names against the ones before it. Names become indices into bones_ and slots_, so entries are
 * appended and never reordered. Unknown names bring a warning and are dropped or left unattached,
 * except that a marker for an unknown bone creates that bone.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {

// One number fills all three axes, so 2 reads as (2, 2, 2). A pair takes z from the fallback: [3,
// 4] over (1, 1, 1) gives (3, 4, 1). Anything else, or an array shorter than two, yields the whole
// fallback.
Vec3 ReadVec(const Json& value, Vec3 fallback) {
  if (value.is_number()) {
    const float s = static_cast<float>(value.get<double>());
    return {s, s, s};
  }
  if (!value.is_array() || value.size() < 2) return fallback;
  return {static_cast<float>(json::ToDouble(value[0])), static_cast<float>(json::ToDouble(value[1])),
          value.size() > 2 ? static_cast<float>(json::ToDouble(value[2])) : fallback.z};
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Empty(std::string model) {
  std::shared_ptr<SkeletonData> data(new SkeletonData());
  data->model_ = std::move(model);
  // The default skin has to be first, since defaultSkin() reads the front of the list without a
  // check.
  data->skins_.push_back(std::make_shared<Skin>("default"));
  return data;
}

int SkeletonData::AddBone(std::string name, Vec3 position, Vec3 scale, float rotation, int parent) {
  bones_.push_back({std::move(name), position, scale, rotation, parent});
  // The returned index is the bone's lasting identity, held by slots, marker tracks and child
  // bones.
  return static_cast<int>(bones_.size()) - 1;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string model, const Json& root, std::string_view source) {
  auto data = Empty(std::move(model));
  data->hasMetadata_ = true;
  const std::string where = source.empty() ? "skeleton " + data->model_ : std::string(source);
  auto warn = [&](const std::string& what) { Log::Warning(where + ": " + what); };

  data->scale_ = static_cast<float>(json::GetDouble(root, "scale", 1.0));
  // Only x and y are kept, so a single number such as 80 means an 80 by 80 box.
  const Vec3 size = ReadVec(json::Get(root, "size"), {100, 100, 0});
  data->size_ = {size.x, size.y};
  const double fallback = json::GetDouble(root, "defaultDuration", kDefaultDuration);
  // Zero is accepted as a duration; a negative value falls back to the constant.
  data->defaultDuration_ = fallback >= 0 ? static_cast<float>(fallback) : kDefaultDuration;

  for (const Json& bone : json::Get(root, "bones")) {
    const std::string name = json::GetString(bone, "name");
    if (name.empty()) {
      warn("a bone without a name is skipped");
      continue;
    }
    const std::string parentName = json::GetString(bone, "parent");
    // Only bones already read can be found, so a parent's index is below its child's. That rules
    // out cycles and lets code walk up the chain until -1. An unresolved parent leaves the bone
    // directly under the skeleton.
    const int parent = parentName.empty() ? -1 : data->FindBone(parentName);
    if (!parentName.empty() && parent < 0) warn("bone " + name + " names a parent " + parentName + " not before it");
    data->AddBone(name, ReadVec(json::Get(bone, "position"), {}), ReadVec(json::Get(bone, "scale"), {1, 1, 1}),
                  static_cast<float>(json::GetDouble(bone, "rotation")), parent);
  }

  for (const Json& slot : json::Get(root, "slots")) {
    const std::string name = json::GetString(slot, "name");
    if (name.empty()) {
      warn("a slot without a name is skipped");
      continue;
    }
    const std::string boneName = json::GetString(slot, "bone");
    // An unknown bone gives -1 as well, so the slot is kept and rides on the skeleton's origin.
    const int bone = boneName.empty() ? -1 : data->FindBone(boneName);
    if (!boneName.empty() && bone < 0) warn("slot " + name + " names an unknown bone " + boneName);
    data->slots_.push_back({name, json::GetString(slot, "attachment"), bone});
  }

  const Json& skins = json::Get(root, "skins");
  if (skins.is_object()) {
    for (const auto& [skinName, slots] : skins.items()) {
      std::shared_ptr<Skin> skin;
      // Fills the skin Empty made instead of adding a second one with the same name.
      if (skinName == "default") skin = data->skins_.front();
      else skin = data->skins_.emplace_back(std::make_shared<Skin>(skinName));
      if (!slots.is_object()) continue;
      for (const auto& [slotName, attachments] : slots.items()) {
        const int slot = data->FindSlot(slotName);
        if (slot < 0) {
          warn("skin " + skinName + " names an unknown slot " + slotName);
          continue;
        }
        for (const Json& entry : attachments) {
          Attachment attachment;
          // A bare string gives just the name; size, offset and rotation keep the Attachment
          // defaults.
          if (entry.is_string()) {
            attachment.name = entry.get<std::string>();
          } else {
            attachment.name = json::GetString(entry, "name");
            attachment.sprite = json::GetString(entry, "sprite");
            attachment.width = static_cast<float>(json::GetDouble(entry, "width"));
            attachment.height = static_cast<float>(json::GetDouble(entry, "height"));
            attachment.x = static_cast<float>(json::GetDouble(entry, "x"));
            attachment.y = static_cast<float>(json::GetDouble(entry, "y"));
            attachment.rotation = static_cast<float>(json::GetDouble(entry, "rotation"));
          }
          if (attachment.name.empty()) continue;
          // The name doubles as the picture, so "hat" without a sprite draws "hat". DrawPart
          // refuses attachments whose sprite is empty.
          if (attachment.sprite.empty()) attachment.sprite = attachment.name;
          skin->SetAttachment(slot, attachment.name, attachment);
        }
      }
    }
  }

  const Json& animations = json::Get(root, "animations");
  if (animations.is_object()) {
    for (const auto& [name, body] : animations.items()) {
      Animation animation;
      animation.name = name;
      // The -1 marks a missing duration, so an explicit 0 is kept while a negative one is replaced
      // with a warning.
      const double duration = json::GetDouble(body, "duration", -1);
      if (duration < 0) warn("animation " + name + " has no duration; using the default");
      animation.duration = duration >= 0 ? static_cast<float>(duration) : data->defaultDuration_;
      for (const Json& event : json::Get(body, "events")) {
        SkeletonEvent e;
        e.name = json::GetString(event, "name");
        // Clamped into the animation so that playback can reach it: with a duration of 2, an event
        // at 2.5 moves to 2.
        e.time = std::clamp(static_cast<float>(json::GetDouble(event, "time")), 0.0f, animation.duration);
        e.intValue = json::GetInt(event, "int");
        e.floatValue = static_cast<float>(json::GetDouble(event, "float"));
        e.stringValue = json::GetString(event, "string");
        if (!e.name.empty()) animation.events.push_back(std::move(e));
      }
      // A stable sort keeps events that share a time in their listed order.
      std::stable_sort(animation.events.begin(), animation.events.end(),
                       [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
      const Json& markers = json::Get(body, "markers");
      if (markers.is_object()) {
        for (const auto& [boneName, keys] : markers.items()) {
          MarkerTrack track;
          track.bone = data->FindBone(boneName);
          // Keys without a turn keep the bone's own.
          const float setupRotation = track.bone >= 0 ? data->bones_[static_cast<std::size_t>(track.bone)].rotation : 0;
          for (const Json& key : keys)
            track.keys.push_back({static_cast<float>(json::GetDouble(key, "time")), ReadVec(json::Get(key, "position"), {}),
                                  ReadVec(json::Get(key, "scale"), {1, 1, 1}),
                                  static_cast<float>(json::GetDouble(key, "rotation", setupRotation))});
          // Tracks without keys are dropped here because ApplyPoints reads the first and last key
          // unchecked.
          if (track.keys.empty()) continue;
          // Sorting comes before the bone is created so that front() is the earliest key. The new
          // bone has no parent, and later animations find it by name, so the first animation to
          // mention it decides its setup placement.
          std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
          // A point only an animation names starts where its first key is.
          if (track.bone < 0)
            track.bone = data->AddBone(boneName, track.keys.front().position, track.keys.front().scale,
                                       track.keys.front().rotation);
          animation.markers.push_back(std::move(track));
        }
      }
      const Json& slotKeys = json::Get(body, "slots");
      if (slotKeys.is_object()) {
        for (const auto& [slotName, keys] : slotKeys.items()) {
          SlotTrack track;
          track.slot = data->FindSlot(slotName);
          // Unlike a marker's bone, an unknown slot is not created; its whole track is skipped.
          if (track.slot < 0) {
            warn("animation " + name + " names an unknown slot " + slotName);
            continue;
          }
          for (const Json& key : keys)
            track.keys.push_back({static_cast<float>(json::GetDouble(key, "time")), json::GetString(key, "attachment")});
          std::stable_sort(track.keys.begin(), track.keys.end(),
                           [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
          if (!track.keys.empty()) animation.slots.push_back(std::move(track));
        }
      }
      data->animations_.push_back(std::move(animation));
    }
  }
  // Runs last because animations may have added bones. Keys are checked too, since a bone at 0
  // degrees in setup can still turn in an animation; while the flag is false PlacePoints leaves
  // rotations alone.
  for (const Bone& bone : data->bones_) data->hasRotations_ |= bone.rotation != 0;
  for (const Animation& animation : data->animations_)
    for (const MarkerTrack& track : animation.markers)
      for (const Key& key : track.keys) data->hasRotations_ |= key.rotation != 0;
  return data;
}

// The result points into animations_, so it lasts only as long as this data does.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& animation : animations_)
    if (animation.name == name) return &animation;
  return nullptr;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (const auto& skin : skins_)
    if (skin->name() == name) return skin.get();
  return nullptr;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

// With duplicate names the first bone wins; the later one keeps its index but can't be reached by
// name. Parse also relies on this seeing a half-filled list.
int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
