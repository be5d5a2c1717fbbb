#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/KitState.h"
#include "engine/MetadataFile.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

SkeletonSystem& SkeletonSystem::Current() { return KitState<SkeletonSystem>::Get(); }

SkeletonSystem* SkeletonSystem::Find() { return KitState<SkeletonSystem>::Find(); }

std::shared_ptr<const SkeletonData> SkeletonSystem::Load(std::string_view model) {
  const std::string key(model);
  if (auto it = models_.find(key); it != models_.end()) return it->second;
  const std::string path = kFolder + key;
  auto file = MetadataFile::Load(path);
  std::shared_ptr<const SkeletonData> data =
      file ? SkeletonData::Parse(key, *file, "resources/" + path + ".json") : SkeletonData::Empty(key);
  models_.emplace(key, data);
  return data;
}

void SkeletonSystem::Register(SkeletonAnimation* skeleton) {
  if (std::find(skeletons_.begin(), skeletons_.end(), skeleton) == skeletons_.end()) skeletons_.push_back(skeleton);
}

void SkeletonSystem::Unregister(SkeletonAnimation* skeleton) {
  skeletons_.erase(std::remove(skeletons_.begin(), skeletons_.end(), skeleton), skeletons_.end());
}

void SkeletonSystem::Step(float scaledDt, float) {
  // Skeletons made by listeners during the loop start moving next frame.
  const std::size_t n = skeletons_.size();
  for (std::size_t i = 0; i < n && i < skeletons_.size(); ++i) {
    SkeletonAnimation* skeleton = skeletons_[i];
    if (skeleton->isActiveAndEnabled()) skeleton->Step(scaledDt);
  }
}

}  // namespace engine
