/*
 * Each Add stops the running countdown, raises combo and starts a new Countdown unless combo is
 * back at 0. When that routine runs out it calls Init, which clears combo, bar and marks but
 * leaves spawnSkipCounter alone. Add and Init both call SetComboUI after changing combo, so the
 * marks follow it.
 */
#include "tycoon/TycoonCombo.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "shell/BGMManager.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonEffectManager.h"
#ifdef QUILLBIT_DEV_TOOLS
#include "tycoon/TycoonTest.h"
#endif

namespace {
// Fixed times are sums of 0.02 s steps; a step that lands on the wait counts as reaching it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void TycoonCombo::SetBar(float value) {
  if (PgBar) PgBar->SetValue(value);
}

void TycoonCombo::Init() {
  combo = 0;
  SetBar(0);
  if (BGMManager* music = BGMManager::Instance()) music->SetPitch(1);
  SetComboUI();
}

void TycoonCombo::Add(engine::Vec3 comboEffectPos) {
  // Without this the older countdown would go on and reset the new combo early.
  StopAllCoroutines();
  ++combo;
  ++spawnSkipCounter;
#ifdef QUILLBIT_DEV_TOOLS
  if (TycoonTest* harness = TycoonTest::Instance(); harness && !harness->EnableCombo) combo = 0;
#endif
  // Tested only while the flag is down, so a skip not yet consumed survives later items.
  if (!IsNextAppearPetWasNoWait) IsNextAppearPetWasNoWait = spawnSkipCounter % TycoonCV::NoWaitAppearPet_ComboCount == 0;
  // A combo held at 0 by the developer harness has no sound or effect of its own.
  if (combo > 0) {
    FrequencyFunction::OneShotAudio("Sounds/comboSounds/combo_" + std::to_string(combo - 1));
    if (TycoonEffectManager* effects = TycoonEffectManager::Instance()) effects->ShowComboEffect(comboEffectPos, combo - 1);
  }
  if (combo < TycoonCV::MaxCombo) {
    SetBar(1);
  } else {
    SetBar(0);
    // Comes after the sound and effect, which need the combo before its reset for their index.
    combo = 0;
    spawnSkipCounter = 0;
  }
  SetComboUI();
  if (combo > 0) StartCoroutine(Countdown());
}

void TycoonCombo::SetComboUI() {
  for (std::size_t i = 0; i < Go_ComboBarItems.size(); ++i)
    if (Go_ComboBarItems[i]) Go_ComboBarItems[i]->SetActive(combo >= static_cast<int>(i) + 1);
}

engine::Routine TycoonCombo::Countdown() {
  const double start = engine::Time::fixedTime();
  double paused = 0;
  const double wait = TycoonCV::ComboWaitTime;
  while (true) {
    co_await engine::FixedStep();
    const double now = engine::Time::fixedTime();
    // A pause of one second with a wait of 4 moves the end to 5 seconds after start.
    if (now - start >= wait + paused - kTimeSlack) {
      Init();
      co_return;
    }
    if (IsPause)
      paused += engine::Time::fixedDeltaTime();
    else
      SetBar(static_cast<float>(1 - (now - start - paused) / wait));
  }
}
