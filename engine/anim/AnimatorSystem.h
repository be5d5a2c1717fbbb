#pragma once
// The current engine's animators: the controllers read so far, and the animators stepped in the kits'
// phase (scaled time × speed).
#include <memory>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/MetadataCache.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class Animator;

class AnimatorSystem {
 public:
  static AnimatorSystem& Current();
  static AnimatorSystem* Find();

  // resources/Meta/Animators/<controller>.json, read once per engine; missing or malformed files are
  // reported and give an empty controller.
  std::shared_ptr<const AnimatorController> Load(std::string_view controller) { return controllers_.Load(controller); }

  ComponentRegistry<Animator>& animators() { return animators_; }
  void Step(float scaledDt, float) { animators_.Step(scaledDt); }

 private:
  MetadataCache<AnimatorController> controllers_{"Meta/Animators/"};
  ComponentRegistry<Animator> animators_;
};

}  // namespace engine
