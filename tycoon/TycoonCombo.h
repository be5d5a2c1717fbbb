#pragma once
// Counts accepted items in quick succession: each one raises the combo and restarts a 4-second
// countdown on the radial bar; the countdown running out drops the combo to 0, and the fifth item in
// a row completes the combo and starts over. Every fifth accepted item since the last completed combo
// lets the spawner skip its next pause.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class CircleProgressBar;
namespace engine {
class GameObject;
}

class TycoonCombo : public engine::Component {
 public:
  // Mark i (from 1) shows while combo >= i.
  std::vector<engine::GameObject*> Go_ComboBarItems;
  CircleProgressBar* PgBar = nullptr;
  bool IsPause = false;
  int combo = 0;
  int spawnSkipCounter = 0;
  // The next pause of the game sequence is skipped; the spawner reads and clears it.
  bool IsNextAppearPetWasNoWait = false;

  void Init();
  void Add(engine::Vec3 comboEffectPos);
  void Pause(bool state) { IsPause = state; }
  void SetComboUI();

 private:
  engine::Routine Countdown();
  void SetBar(float value);
};
