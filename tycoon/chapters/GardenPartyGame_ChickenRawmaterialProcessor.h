#pragma once
// An oven of the chicken line: it takes a whole assembled dish, bakes it (level 0 to 1) and, left too
// long, burns it (1 to 2). A touch on a baked dish serves it; two touches within 0.2 s throw the dish
// away at any level.
#include <array>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/OneShot_Audio.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonGameCompleteObjParent.h"

class CircleProgressBar;
class GardenPartyGame_ChickenRawmaterial;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class GardenPartyGame_ChickenRawmaterialProcessor : public TycoonGameCompleteObjParent {
 public:
  // Seconds within which a second touch throws the dish away.
  static constexpr float DeleteTouchInterval = 0.2f;

  std::string SoundPath;
  CircleProgressBar* ReadyProgressBar = nullptr;
  CircleProgressBar* TrashProgressBar = nullptr;
  engine::GameObject* Go_Block = nullptr;
  engine::GameObject* Go_PgBar = nullptr;
  engine::GameObject* Go_Dish = nullptr;
  GardenPartyGame_ChickenRawmaterial* Chicken = nullptr;
  GardenPartyGame_ChickenRawmaterial* ChickenGarnish1 = nullptr;
  GardenPartyGame_ChickenRawmaterial* ChickenGarnish2 = nullptr;
  GardenPartyGame_ChickenRawmaterial* ChickenGarnish3 = nullptr;
  GardenPartyGame_ChickenRawmaterial* ChickenGarnish4 = nullptr;
  int Level = -1;
  bool IsExposure = false;
  std::string Data;
  bool IsPause = false;
  engine::GameObject* Go_CompleteEffect = nullptr;
  engine::Animator* Anim_Effect = nullptr;
  float DropTime = -1;
  double checkTime = 0;
  double pauseTime = 0;

  void Initialize();
  // Puts the dish of that order text in; ignored while busy.
  void Processing(const std::string& data);
  // Starts baking; a bake still running in this oven is ended first.
  void ProcessCoroutineStart(float waitTime, float breakTime, int limitLevel);
  void TouchProcess(TycoonCompleteItemInfo& info, const std::function<void(bool)>& remove);
  void CheckDelete(const std::function<void(bool)>& remove);
  void Done();
  void ResetAndHide(bool hide);
  // Restarts the running phase's clock (after a continue).
  void TimeResetProcess();
  static void TimeResetAllProcesses();
  void SetOff();
  void FailCheck(bool fail);
  void Pause(bool state) { IsPause = state; }
  bool IsBaking() const { return baking_.IsRunning(); }

 private:
  std::array<GardenPartyGame_ChickenRawmaterial*, 5> Layers() const {
    return {Chicken, ChickenGarnish1, ChickenGarnish2, ChickenGarnish3, ChickenGarnish4};
  }
  engine::Routine Bake(float waitTime, float breakTime, int limitLevel, int dish);
  void EndBake(bool fail);

  engine::RoutineHandle baking_;
  engine::Ref<OneShot_Audio> loopSound_;
  // Which dish the oven holds; a bake ends once its dish is gone.
  int dish_ = 0;
};
