// The lobby's visits to other players' houses and the full-screen fade they go through.
#include "backend/BackendManager.h"
#include "backend/BackendUserInformation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "house/FriendLobbyManager.h"
#include "house/MainUIManager.h"
#include "shell/AlphaRamp.h"
#include "shell/ResolutionController.h"

void MainUIManager::GoRandomUserScene() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  engine::Ref<MainUIManager> self(this);
  backend->GetRandomUserInformation(1, [self](std::vector<BackendUserInformation> users) {
    if (MainUIManager* lobby = self.get(); lobby && !users.empty()) lobby->GoAnyUserScene(users.front());
  });
}

void MainUIManager::GoAnyUserScene(const BackendUserInformation& info) {
  FadeScene(FadeEffectType::In, [info] { FriendLobbyManager::LoadVisit(info); }, 0.5f);
}

void MainUIManager::FadeScene(FadeEffectType type, std::function<void()> callback, float speed) {
  if (!Ps_Fade) {
    auto* fade = engine::GameObject::Create("Ps_Fade", transform());
    fade->transform()->SetLocalPosition({0, 0, -50});
    const engine::Vec2 cover{ResolutionController::ReferenceResolution.x * 2, ResolutionController::ReferenceResolution.y * 2};
    Ps_Fade = fade->AddComponent<engine::ui::PackedSprite>("fade_black", cover);
  }
  StartCoroutine(FadeRoutine(type, std::move(callback), speed));
}

engine::Routine MainUIManager::FadeRoutine(FadeEffectType type, std::function<void()> callback, float speed) {
  engine::Ref<engine::ui::PackedSprite> fade(Ps_Fade);
  fade->gameObject()->SetActive(true);
  const auto run = [&](bool toBlack) {
    return AlphaRamp([&fade](float alpha) { if (fade) fade->SetColor({0, 0, 0, alpha}); }, speed, toBlack);
  };
  if (type != FadeEffectType::Out) co_await run(true);
  if (callback) callback();
  if (type == FadeEffectType::In) co_return;
  co_await run(false);
  if (fade) fade->gameObject()->SetActive(false);
}
