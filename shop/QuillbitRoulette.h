#pragma once
// The lobby's wheel of six rewards, one spin every two hours paid for by a rewarded video. The wheel
// turns a fixed angle per displayed frame for two seconds, then slows by a drawn factor until it
// stops; the slot nearest the needle wins. Fifty spins earn a one-time pet.
#include <array>

#include "engine/Routine.h"
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class TextMesh;
class TrackEntry;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class TextMeshProTimer;

class QuillbitRoulette : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/QuillbitRoulette";

  struct Item {
    int Index = 0;
    engine::Transform* Tf_My = nullptr;
    engine::SkeletonAnimation* Sk_Reward = nullptr;
    engine::TextMesh* Text_Count = nullptr;
  };

  engine::SkeletonAnimation* Sk_Frame = nullptr;
  engine::ParticleSystem* Particle_Heart = nullptr;
  engine::Transform* Tf_Circle = nullptr;
  engine::Transform* Tf_Needle = nullptr;
  std::array<Item, 6> Items{};
  engine::GameObject* Go_ValidBtn = nullptr;
  engine::GameObject* Go_TimerBtn = nullptr;
  TextMeshProTimer* Text_Timer = nullptr;
  engine::ui::PackedSprite* Ps_ButtonBack = nullptr;
  engine::ui::PackedSprite* Ps_Icon = nullptr;
  engine::GameObject* Go_BtnFreeBackGlow = nullptr;
  engine::GameObject* Go_CountRewardParent = nullptr;
  engine::TextMesh* Text_CountReward = nullptr;
  engine::GameObject* Go_CountRewardReceiveBtn = nullptr;
  engine::GameObject* Go_CountRewardInvalidReceiveBtn = nullptr;
  engine::SkeletonAnimation* Sk_RewardPet = nullptr;
  float rouletteSpeed = 0;
  float slowDownSpeed = 0;
  bool isWheeling = false;
  bool isStopping = false;
  bool isReceiveEffecting = false;
  bool isStopParticle = false;
  bool isReceivingToCountReward = false;
  bool isReceiveResult = false;
  float soundPlayIndexer = 0;
  float soundPlayStandradIndex = 0;

  void Initialize(std::function<void()> dieCallback = {});
  void SetItemInformations();
  void SetBtn();
  void DoRoulette();
  void StartRoulette();
  void ShowResult();
  void ReceiveCountReward();
  void CompleteRewardPet(engine::TrackEntry& e);
  void Exit();
  void Update() override;
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  // The slot whose marker lies nearest the needle.
  int NearestSlot() const;

 private:
  bool Busy() const { return isWheeling || isReceiveEffecting || isReceivingToCountReward; }
  void IdleFrame();
  void PayOut();
  engine::Routine SlowDownLater();
  engine::Routine FrameFlash(int repeats);
  int completeListener_ = 0;
  bool listening_ = false;
};
