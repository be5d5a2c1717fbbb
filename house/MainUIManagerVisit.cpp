// The lobby's visits to other players' houses and the full-screen curtain they go through.
#include "backend/BackendManager.h"
#include "backend/BackendUserInformation.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "house/FriendLobbyManager.h"
#include "house/MainUIManager.h"
#include "shell/AlphaRamp.h"

// The answer arrives through a callback, possibly after the lobby is gone, hence the Ref. An empty
// answer leaves the player in the lobby.
void MainUIManager::GoRandomUserScene() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  engine::Ref<MainUIManager> self(this);
  backend->GetRandomUserInformation(1, [self](std::vector<BackendUserInformation> users) {
    if (MainUIManager* lobby = self.get(); lobby && !users.empty()) lobby->GoAnyUserScene(users.front());
  });
}

// An indate not in the friend list does nothing.
void MainUIManager::GoFriendUserScene(const std::string& target_userindate) {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  for (const BackendUserInformation& friendInfo : backend->MyFriendList())
    if (friendInfo.indate == target_userindate) return GoAnyUserScene(friendInfo);
}

void MainUIManager::GoAnyUserScene(const BackendUserInformation& info) {
  // The info is captured by value because the caller's list may be gone before the fade reaches
  // the callback. In leaves the curtain black while the visit loads.
  FadeScene(FadeEffectType::In, [info] { FriendLobbyManager::LoadVisit(info); }, 0.5f);
}

// Without a curtain the callback runs at once, so the action behind the fade still happens.
void MainUIManager::FadeScene(FadeEffectType type, std::function<void()> callback, float speed) {
  if (!Btn_TitleBlock) {
    if (callback) callback();
    return;
  }
  StartCoroutine(FadeRoutine(type, std::move(callback), speed));
}

// In darkens, runs the callback and stays black. Out runs the callback and then clears. Both does
// the two in turn, with 0.2 s of black on each side of the callback.
engine::Routine MainUIManager::FadeRoutine(FadeEffectType type, std::function<void()> callback, float speed) {
  engine::Ref<engine::ui::Button> curtain(Btn_TitleBlock);
  curtain->gameObject()->SetActive(true);
  const auto ramp = [&curtain, speed](bool toBlack) {
    return AlphaRamp([&curtain](float alpha) { if (curtain) curtain->SetColor({0, 0, 0, alpha}); }, speed, toBlack);
  };
  if (type != FadeEffectType::Out) {
    co_await ramp(true);
    co_await engine::Seconds(0.2f);
  }
  if (callback) callback();
  if (type == FadeEffectType::In) co_return;
  if (type == FadeEffectType::Both) co_await engine::Seconds(0.2f);
  co_await ramp(false);
  co_await engine::Seconds(0.2f);
  // The callback may have loaded another scene, so the curtain is checked before it is touched.
  if (curtain) curtain->gameObject()->SetActive(false);
}
