/*
 * Shows one mission banner from start to end. Initialize sets the title, has the lobby set its
 * mission alert and starts Slide, which brings the banner in, holds it and sends it out. The end
 * of the second move destroys the object, and OnDestroy then reports to whoever asked for the
 * banner.
 */
#include "story/MissionBanner.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "house/MainUIManager.h"
#include "profile/UserCV.h"
#include "shell/Screen.h"

void MissionBanner::Initialize(MissionBannerDataStruct data_, std::function<void()> callback) {
  data = data_;
  title = UserCV::GetMissionName(data.type, data.index);
  if (Text_MissionName) Text_MissionName->SetText(title);
  DestroyCallback = std::move(callback);
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetMissionAlert();
  StartCoroutine(Slide());
}

engine::Routine MissionBanner::Slide() {
  if (!Tf_BannerParent) Tf_BannerParent = transform();
  const float height = static_cast<float>(Screen::height);
  // On a screen 1000 high with a length of 120, the banner starts at -670 and rises to -500, the
  // bottom edge.
  const float startY = -0.55f * height - myLength;
  float cameraZ = 0;
  if (const engine::Camera* camera = engine::Camera::main()) cameraZ = camera->transform()->position().z;
  Tf_BannerParent->SetPosition({0, startY, cameraZ + 2});
  // Cleared before the tween starts, because the wait below ends as soon as this flag is true.
  arrived_ = false;
  engine::Ref<MissionBanner> self(this);
  engine::Tweens::MoveY(Tf_BannerParent, -0.5f * height, SlideSeconds)->SetSnapping().OnComplete([self] {
    if (self) self->arrived_ = true;
  });
  co_await engine::Until([this] { return arrived_; });
  co_await engine::Seconds(HoldSeconds);
  // The routine does not wait for this move; the tween's own completion removes the banner.
  engine::Tweens::MoveY(Tf_BannerParent, startY, SlideSeconds)->SetSnapping().OnComplete([self] {
    if (self) engine::Destroy(self->gameObject());
  });
}

void MissionBanner::OnDestroy() {
  // Moved out first: the callback may queue and show the next banner.
  if (auto callback = std::move(DestroyCallback)) {
    // A moved-from std::function may still hold something, so it is emptied explicitly to keep the
    // callback from running twice.
    DestroyCallback = nullptr;
    callback();
  }
}

engine::GameObject* MissionBanner::Build() {
  auto* root = engine::GameObject::Create("MissionBanner");
  auto* banner = root->AddComponent<MissionBanner>();
  banner->Tf_BannerParent = engine::GameObject::Create("Tf_BannerParent", root->transform())->transform();
  auto* titleObject = engine::GameObject::Create("Text_MissionName", banner->Tf_BannerParent);
  titleObject->transform()->SetLocalPosition({0, 0, -1});
  banner->Text_MissionName = titleObject->AddComponent<engine::TextMesh>();
  banner->Text_MissionName->SetAlignment(engine::TextAlignment::Center);
  banner->Text_MissionName->SetFontSize(30);
  return root;
}

ENGINE_TEMPLATE(MissionBanner::TemplatePath, MissionBanner::Build);
