#include "story/MissionBanner.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "profile/UserCV.h"

void MissionBanner::Initialize(MissionBannerDataStruct data_, std::function<void()> callback) {
  data = data_;
  title = UserCV::GetMissionName(data.type, data.index);
  callback_ = std::move(callback);
  engine::Destroy(gameObject(), ShowSeconds);
}

void MissionBanner::OnDestroy() {
  // Moved out first: the callback may queue and show the next banner.
  if (auto callback = std::move(callback_)) {
    callback_ = nullptr;
    callback();
  }
}

engine::GameObject* MissionBanner::Build() {
  auto* root = engine::GameObject::Create("MissionBanner");
  root->AddComponent<MissionBanner>();
  return root;
}

ENGINE_TEMPLATE(MissionBanner::TemplatePath, MissionBanner::Build);
