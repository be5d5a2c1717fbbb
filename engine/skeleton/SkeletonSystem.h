#pragma once
// The current engine's skeletons: the model metadata read so far, and every skeleton to step in the
// kits' phase of the frame (on scaled time, times each skeleton's own time scale).
#include <memory>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/MetadataCache.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation;

class SkeletonSystem {
 public:
  static SkeletonSystem& Current();
  static SkeletonSystem* Find();

  // resources/Meta/Skeletons/<model>.json, read once per engine. A model without a file (or with a
  // malformed one) is reported once and gets empty data: any clip plays for the default duration.
  std::shared_ptr<const SkeletonData> Load(std::string_view model) { return models_.Load(model); }

  ComponentRegistry<SkeletonAnimation>& skeletons() { return skeletons_; }
  void Step(float scaledDt, float) { skeletons_.Step(scaledDt); }
  std::size_t count() const { return skeletons_.size(); }

 private:
  MetadataCache<SkeletonData> models_{"Meta/Skeletons/"};
  ComponentRegistry<SkeletonAnimation> skeletons_;
};

}  // namespace engine
