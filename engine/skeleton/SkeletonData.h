#pragma once
// A skeleton model's metadata, from resources/Meta/Skeletons/<model>.json (format in
// engine/README.md): import scale, bones (named points, each under its parent), slots on bones with
// their setup attachments, skins, and animations with their durations, named events, bone keys
// (markers) and slot attachment keys.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/Skin.h"

namespace engine {

class SkeletonData {
 public:
  static constexpr float kDefaultDuration = 1.0f;

  struct Bone {
    std::string name;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;  // degrees, anticlockwise
    int parent = -1;     // an earlier bone, or -1 under the skeleton itself
  };
  struct Key {
    float time = 0;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;
  };
  // A slot showing another attachment from `time` on (empty hides it).
  struct AttachmentKey {
    float time = 0;
    std::string attachment;
  };
  struct SlotTrack {
    int slot = -1;
    std::vector<AttachmentKey> keys;  // sorted by time
  };
  // A named point moved by an animation: keys sorted by time.
  struct MarkerTrack {
    int bone = -1;
    std::vector<Key> keys;
  };
  struct Animation {
    std::string name;
    float duration = kDefaultDuration;
    std::vector<SkeletonEvent> events;  // sorted by time
    std::vector<MarkerTrack> markers;
    std::vector<SlotTrack> slots;
  };
  struct Slot {
    std::string name;
    std::string attachment;  // setup attachment; empty for none
    int bone = -1;           // the bone it rides on; -1 for the skeleton's origin
  };

  // Reads `json`; members that are missing or mistyped take their defaults (with a warning naming
  // `source`).
  static std::shared_ptr<SkeletonData> Parse(std::string model, const Json& json, std::string_view source = {});
  // A model with no metadata: no slots or skins but "default", and every clip asked for plays for
  // the default duration.
  static std::shared_ptr<SkeletonData> Empty(std::string model);

  const std::string& model() const { return model_; }
  float scale() const { return scale_; }
  // The drawn rectangle at scale 1 (the renderer shows a skeleton as a labelled box).
  Vec2 size() const { return size_; }
  float defaultDuration() const { return defaultDuration_; }
  // False for a model without metadata (any clip name plays, at the default duration).
  bool hasMetadata() const { return hasMetadata_; }
  // True when a bone or a key turns (points then follow the turn too).
  bool hasRotations() const { return hasRotations_; }

  const Animation* FindAnimation(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Skin* defaultSkin() const { return skins_.front().get(); }
  int FindSlot(std::string_view name) const;
  int FindBone(std::string_view name) const;
  const std::vector<Bone>& bones() const { return bones_; }
  const std::vector<Slot>& slots() const { return slots_; }
  const std::vector<std::shared_ptr<Skin>>& skins() const { return skins_; }
  const std::vector<Animation>& animations() const { return animations_; }

 private:
  SkeletonData() = default;
  int AddBone(std::string name, Vec3 position, Vec3 scale, float rotation = 0, int parent = -1);

  std::string model_;
  float scale_ = 1;
  Vec2 size_{100, 100};
  float defaultDuration_ = kDefaultDuration;
  bool hasMetadata_ = false;
  bool hasRotations_ = false;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<std::shared_ptr<Skin>> skins_;
  std::vector<Animation> animations_;
};

}  // namespace engine
