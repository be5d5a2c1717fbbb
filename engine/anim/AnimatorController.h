#pragma once
// An animator controller's metadata, from resources/Meta/Animators/<controller>.json (format in
// engine/README.md): clips with lengths, loop flags and events naming handlers, the clip each trigger
// or bool value plays, and the clip that follows a clip that ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace engine {

class AnimatorController {
 public:
  static constexpr float kDefaultLength = 1.0f;

  struct ClipEvent {
    float time = 0;
    std::string function;  // a handler name on the animator's object
    std::string argument;
  };
  struct Clip {
    std::string name;
    float length = kDefaultLength;
    bool loop = false;
    std::vector<ClipEvent> events;  // sorted by time
  };
  struct Transition {
    std::string parameter;  // trigger name, or bool name
    int value = -1;         // -1 for a trigger, 0/1 for a bool value
    int clip = -1;
  };

  static std::shared_ptr<AnimatorController> Parse(std::string name, const Json& json, std::string_view source = {});
  // No metadata: no clips, no transitions.
  static std::shared_ptr<AnimatorController> Empty(std::string name);

  const std::string& name() const { return name_; }
  bool hasMetadata() const { return hasMetadata_; }
  const std::vector<Clip>& clips() const { return clips_; }
  int FindClip(std::string_view name) const;
  int defaultClip() const { return defaultClip_; }
  // The clip a trigger plays, -1 when none.
  int TriggerClip(std::string_view trigger) const;
  // The clip a bool set to `value` plays, -1 when none.
  int BoolClip(std::string_view name, bool value) const;
  bool HasBool(std::string_view name) const;
  // The clip after `clip` ends (non-looping clips), -1 to hold the last frame.
  int NextClip(int clip) const { return clip >= 0 ? next_[static_cast<std::size_t>(clip)] : -1; }

 private:
  AnimatorController() = default;
  std::string name_;
  bool hasMetadata_ = false;
  std::vector<Clip> clips_;
  std::vector<Transition> transitions_;
  std::vector<int> next_;
  int defaultClip_ = -1;
};

}  // namespace engine
