#pragma once
// A cooker: raw material put on it cooks (level 0 to 1) and, left too long, burns (1 to 2). The
// chapter subclass starts the cooking from ProcessStartListener and hears each level and the end.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/OneShot_Audio.h"

class CircleProgressBar;
class TycoonGameRawmaterial;
namespace engine {
class GameObject;
}

class TycoonGameRawmaterialProcessor : public engine::Component {
 public:
  // The looping sound while cooking; none when empty.
  std::string SoundPath;
  CircleProgressBar* ReadyProgressBar = nullptr;
  CircleProgressBar* TrashProgressBar = nullptr;
  engine::GameObject* Go_Block = nullptr;
  engine::GameObject* Go_PgBar = nullptr;
  // One item per look level of the raw material.
  std::vector<TycoonGameRawmaterial*> Items;
  int level = -1;
  bool Expsure = false;
  bool IsPause = false;
  TycoonGameRawmaterial* targetItem = nullptr;
  engine::GameObject* Go_CompleteEffect = nullptr;
  double checkTime = 0;
  double pauseTime = 0;

  bool IsExpsure() const { return Expsure; }

  void Initialize();
  // Locked in this stage: covered and empty.
  void SetOff();
  // Puts raw material of the look level on the cooker; ignored while one is on it.
  void Processing(int upgrade_item_sprite_level);
  // Starts cooking; a routine still running on this cooker is ended first.
  void ProcessCoroutineStart(float waitTime, float breakTime, int limitLevel);
  void Callback_ResetAndHide(bool hide);
  void Pause(bool state) { IsPause = state; }
  // Restarts the running phase's clock (after a continue).
  void TimeResetProcess();
  // Restarts the clock of every cooker in the scene.
  static void TimeResetAllProcesses();
  void SettingToBreakItemForTutorial();
  // The cooking routine is under way.
  bool IsCooking() const { return cooking_.IsRunning(); }

 protected:
  virtual void InitializeListener() {}
  virtual void Callback_ResetAndHideListener(bool hide) { (void)hide; }
  virtual void ProcessStartListener() {}
  virtual void ProcessEndListener(bool fail) { (void)fail; }
  virtual void ProcessDoneListener() {}
  virtual void SetOffListener() {}

 private:
  engine::Routine Cook(float waitTime, float breakTime, int limitLevel);
  // Warning off, sound stopped, bars hidden, then the chapter hears the end.
  void EndCooking(bool fail);
  TycoonGameRawmaterial* ItemForLevel(int lookLevel);

  engine::RoutineHandle cooking_;
  engine::Ref<OneShot_Audio> loopSound_;
  bool loggedLevel_ = false;
};
