#pragma once
// A station that makes items over time and shows them in a row of slots beside it. An automatic
// creator refills by itself; in processing mode the ready item must be tapped within the station's
// over time, or it burns (a Broken stage fails) and stays broken until the next tap.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/OneShot_Audio.h"
#include "tycoon/TycoonObjectType.h"

class CircleProgressBar;
class SpriteSwitcher;
class TycoonGameCreatedObject;
namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

class TycoonGameObjectCreator : public engine::Component {
 public:
  bool IsAuto = false;
  bool IsProcessingMode = false;
  bool ExposureAllMode = false;
  std::string StartLoopSoundPath;
  std::string StartOneTimeSoundPath;
  std::string CreateAllSoundPath;
  std::string DestroySoundPath;
  std::vector<SpriteSwitcher*> SkinList;
  TycoonObjectType myType = TycoonObjectType::None;
  TycoonObjectType myAmountType = TycoonObjectType::None;
  TycoonObjectType myChildType = TycoonObjectType::None;
  std::vector<TycoonGameCreatedObject*> Items;
  CircleProgressBar* ReadyProgressBar = nullptr;
  CircleProgressBar* TrashProgressBar = nullptr;
  std::vector<engine::Vec3> ItemPos;
  std::vector<TycoonGameCreatedObject*> ExposureItems;
  bool TryingToCoroutine = false;
  bool IsOnAnimation = false;
  bool userTouch = false;
  bool IsValidUserTouch = false;
  bool IsBroken = false;
  bool IsPause = false;
  int creatingLevel = 0;
  SpriteSwitcher* MySkinSwitcher = nullptr;
  engine::SkeletonAnimation* Sk_CreatorAnimation = nullptr;
  engine::SkeletonAnimation* Sk_CreatorAnimator = nullptr;
  engine::Animator* _creatorAnimation = nullptr;
  bool IsExposureTargetLevelInCreator = false;
  float savedSpeedToAnimator = 1;

  void Start() override;
  // Starts production when there is room, or takes the ready item of a processing creator.
  void AddItem();
  void Pause(bool state);
  void Callback_ResetAndHide(int target_index, bool hide);
  // Some slot is free.
  bool Valid() const;
  void CreatorAnimation(bool on, float playTime);
  void SetProcessingAnimation(int animLevel);
  void OpenToUserTouch();
  void OpenToUserTouchInToturial();
  void OpenItem();

 private:
  engine::Routine Produce();
  int ShownCount() const;

  // A run has been started and waits for the game to run.
  bool waitingToRun_ = false;
  engine::Ref<OneShot_Audio> loopSound_;
};
