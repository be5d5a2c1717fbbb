/*
 * Turns an animator's JSON into index-based tables that Animator queries while playing. Clips are
 * read first, because triggers, bool values, successors and the default clip refer to them by name
 * and are resolved to positions in the clip list. A name that matches no clip gives -1, which
 * means no clip, and adds no link to the tables. Triggers and bools share one transition list and
 * are told apart by the value field.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Empty(std::string name) {
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<AnimatorController> controller(new AnimatorController());
  controller->name_ = std::move(name);
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string name, const Json& root,
                                                              std::string_view source) {
  auto c = Empty(std::move(name));
  c->hasMetadata_ = true;
  const std::string where = source.empty() ? "animator " + c->name_ : std::string(source);

  const Json& clips = json::Get(root, "clips");
  if (clips.is_object()) {
    for (const auto& [clipName, body] : clips.items()) {
      Clip clip;
      clip.name = clipName;
      // A missing length reads as -1 and, like any negative one, falls back to the default; 0 is
      // accepted.
      const double length = json::GetDouble(body, "length", -1);
      if (length < 0) Log::Warning(where + ": clip " + clipName + " has no length; using the default");
      clip.length = length >= 0 ? static_cast<float>(length) : kDefaultLength;
      clip.loop = json::GetBool(body, "loop");
      for (const Json& event : json::Get(body, "events")) {
        // Needs the final clip length: in a 1 s clip an event at 1.4 moves to 1.0, where playback
        // can reach it.
        ClipEvent e{std::clamp(static_cast<float>(json::GetDouble(event, "time")), 0.0f, clip.length),
                    json::GetString(event, "function"), json::GetString(event, "argument")};
        if (!e.function.empty()) clip.events.push_back(std::move(e));
      }
      // Animator::FireEvents stops at the first event past its window, so it depends on this
      // order. The stable sort keeps events of equal time in their listed order.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
      c->clips_.push_back(std::move(clip));
    }
  }
  // Runs parallel to clips_, so it is sized once all clips are in; -1 means no successor.
  c->next_.assign(c->clips_.size(), -1);

  auto clipOf = [&](const Json& value, const std::string& what) {
    const int index = c->FindClip(json::ToString(value));
    if (index < 0) Log::Warning(where + ": " + what + " names an unknown clip");
    return index;
  };
  const Json& triggers = json::Get(root, "triggers");
  if (triggers.is_object())
    for (const auto& [trigger, clip] : triggers.items())
      if (int index = clipOf(clip, "trigger " + trigger); index >= 0) c->transitions_.push_back({trigger, -1, index});
  const Json& bools = json::Get(root, "bools");
  if (bools.is_object()) {
    for (const auto& [parameter, values] : bools.items()) {
      // TriggerClip and BoolClip never match -2; only HasBool does.
      c->transitions_.push_back({parameter, -2, -1});  // declares the bool even without clips
      for (const char* value : {"false", "true"}) {
        if (!json::Has(values, value)) continue;
        if (int index = clipOf(json::Get(values, value), "bool " + parameter); index >= 0)
          c->transitions_.push_back({parameter, value[0] == 't' ? 1 : 0, index});
      }
    }
  }
  const Json& next = json::Get(root, "next");
  if (next.is_object())
    for (const auto& [from, to] : next.items()) {
      const int a = c->FindClip(from);
      const int b = clipOf(to, "next of " + from);
      if (a >= 0 && b >= 0) c->next_[static_cast<std::size_t>(a)] = b;
    }
  const std::string first = json::GetString(root, "defaultClip");
  // An absent default is not warned about and leaves no clip playing after Initialize.
  c->defaultClip_ = first.empty() ? -1 : c->FindClip(first);
  if (!first.empty() && c->defaultClip_ < 0) Log::Warning(where + ": defaultClip names an unknown clip");
  return c;
}

// The position returned indexes clips_ and next_ alike.
int AnimatorController::FindClip(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::TriggerClip(std::string_view trigger) const {
  for (const auto& t : transitions_)
    if (t.value == -1 && t.parameter == trigger) return t.clip;
  return -1;
}

int AnimatorController::BoolClip(std::string_view name, bool value) const {
  for (const auto& t : transitions_)
    if (t.value == (value ? 1 : 0) && t.parameter == name) return t.clip;
  return -1;
}

// Looks for the -2 entry that Parse adds, so a bool without clips is still known.
bool AnimatorController::HasBool(std::string_view name) const {
  for (const auto& t : transitions_)
    if (t.value == -2 && t.parameter == name) return true;
  return false;
}

}  // namespace engine
