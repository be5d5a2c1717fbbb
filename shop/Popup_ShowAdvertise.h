/*
 * Declares the ad ladder popup and the state its steps share. The template fills the widget
 * pointers, Refresh derives the video lock and the reward callback from the user's progress, and
 * the video handlers read both.
 */
#pragma once
// The daily ad ladder: seven rewards climbed one rung per rewarded video, at least a minute apart,
// reset once a day onto the next of three ladders.
#include <array>
#include <functional>

#include "engine/Routine.h"
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class AdvertiseRewardListOjbect;
class TextMeshProTimer;

class Popup_ShowAdvertise : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_ShowAdvertise";
  // Prefs key for the earliest time of the next video. It is stored outside the popup, so closing
  // and reopening does not skip the wait.
  static constexpr const char* ValidShowAdTimeKey = "ValidShowAdTime";
  static constexpr const char* Placement = "store_lobby";

  engine::GameObject* Go_TimeLimiter = nullptr;
  engine::TextMesh* Text_ListRefreshTimer = nullptr;
  engine::TextMesh* Text_Description = nullptr;
  engine::ui::PackedSprite* Ps_ShowAdIcon = nullptr;
  engine::GameObject* Go_IconGlowEffect = nullptr;
  engine::GameObject* Go_Btn = nullptr;
  TextMeshProTimer* btnTimer = nullptr;
  engine::GameObject* Go_BtnShowAdText = nullptr;
  engine::ui::PackedSprite* Ps_BtnBack = nullptr;
  engine::ui::PackedSprite* Ps_BtnIcon = nullptr;
  std::array<AdvertiseRewardListOjbect*, 7> rewardObjects{};
  bool IsValidShowVideo = false;
  // Pays the rung at the user's current level; empty when no rung matches it.
  std::function<void()> RewardEffectCallback;
  // True from a finished video until the rung's callback clears it; Exit does nothing meanwhile.
  bool IsEffecting = false;

  void Initialize(std::function<void()> dieCallback = {});
  void Refresh();
  void ShowAdvertise();
  void RewardVideoCompleteCallback();
  void EffectEndCallback();
  void Exit();
  void DieListener() override;
  void OnApplicationPause(bool paused) override;
  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine ResetCountdown();
};
