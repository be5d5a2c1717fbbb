#pragma once
// The current engine's skeletons: the model metadata read so far, and every skeleton to step in the
// kits' phase of the frame (on scaled time, times each skeleton's own time scale).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation;

class SkeletonSystem {
 public:
  static constexpr const char* kFolder = "Meta/Skeletons/";

  static SkeletonSystem& Current();
  static SkeletonSystem* Find();

  // resources/Meta/Skeletons/<model>.json, read once per engine. A model without a file (or with a
  // malformed one) is reported once and gets empty data: any clip plays for the default duration.
  std::shared_ptr<const SkeletonData> Load(std::string_view model);

  void Register(SkeletonAnimation* skeleton);
  void Unregister(SkeletonAnimation* skeleton);
  void Step(float scaledDt, float unscaledDt);
  std::size_t count() const { return skeletons_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> models_;
  std::vector<SkeletonAnimation*> skeletons_;
};

}  // namespace engine
