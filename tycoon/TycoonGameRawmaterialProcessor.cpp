/*
 * Runs one cooker from raw food to done and burnt. Initialize must come first, as it connects the
 * items' outcomes to Callback_ResetAndHide. Processing occupies the cooker and calls
 * ProcessStartListener, from which the subclass starts the Cook routine. Taking the food only
 * clears Expsure; Cook polls that flag, the pause flag and the game state at each fixed step and
 * cleans up through EndCooking.
 */
#include "tycoon/TycoonGameRawmaterialProcessor.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "shell/OneShot_Audio.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonStationState.h"

using tycoon_station::GameRunning;
using tycoon_station::Show;

void TycoonGameRawmaterialProcessor::Initialize() {
  Show(Go_Block, false);
  for (TycoonGameRawmaterial* item : Items) {
    if (!item) continue;
    item->OnResetAndHide = [this](bool hide) { Callback_ResetAndHide(hide); };
    Show(item, false);
  }
  Show(ReadyProgressBar, false);
  Show(TrashProgressBar, false);
  InitializeListener();
}

void TycoonGameRawmaterialProcessor::SetOff() {
  for (TycoonGameRawmaterial* item : Items) Show(item, false);
  Show(Go_PgBar, false);
  Show(Go_Block, true);
  SetOffListener();
}

TycoonGameRawmaterial* TycoonGameRawmaterialProcessor::ItemForLevel(int lookLevel) {
  return tycoon_station::ItemForLevel(Items, lookLevel, loggedLevel_, "cooker " + gameObject()->name());
}

void TycoonGameRawmaterialProcessor::Processing(int upgrade_item_sprite_level) {
  if (Expsure) return;
  TycoonGameRawmaterial* item = ItemForLevel(upgrade_item_sprite_level);
  if (!item) return;
  Expsure = true;
  // Cook counts on from this value, so it has to be reset before ProcessStartListener can start
  // the routine.
  level = 0;
  targetItem = item;
  Show(targetItem, true);
  targetItem->SetLevel(0);
  ProcessStartListener();
}

void TycoonGameRawmaterialProcessor::ProcessCoroutineStart(float waitTime, float breakTime, int limitLevel) {
  // The food taken frees the cooker at once, but its routine only notices at its next step; fresh raw
  // material before then would run two routines over one level and clock.
  if (cooking_.IsRunning()) {
    // A stopped routine never reaches its own last line, so its clean-up is done here, without a
    // failure.
    StopCoroutine(cooking_);
    EndCooking(false);
  }
  cooking_ = StartCoroutine(Cook(waitTime, breakTime, limitLevel));
}

engine::Routine TycoonGameRawmaterialProcessor::Cook(float waitTime, float breakTime, int limitLevel) {
  // With a waitTime of 0 the first phase is over without a single step, so no loop is started for
  // it.
  if (waitTime > 0 && !SoundPath.empty()) loopSound_ = FrequencyFunction::LoopingAudio(SoundPath);
  float wait = waitTime;
  // The limit is the level to stop at: 1 ends with done food, 2 lets it burn. The tutorial stops
  // at 1, so its food does not burn here.
  while (level < (tycoon_station::TutorialRunning() ? 1 : limitLevel) && GameRunning()) {
    pauseTime = 0;
    checkTime = engine::Time::time();
    Show(ReadyProgressBar, level == 0);
    Show(TrashProgressBar, level > 0);
    CircleProgressBar* bar = level == 0 ? ReadyProgressBar : TrashProgressBar;
    // Paused time lengthens the phase: a wait of 5 seconds with 2 seconds paused ends 7 seconds
    // after checkTime.
    while (engine::Time::time() - checkTime < wait + pauseTime && Expsure && GameRunning()) {
      if (IsPause) {
        pauseTime += engine::Time::fixedDeltaTime();
        if (loopSound_) loopSound_->Pause();
      } else {
        const float f = wait > 0 ? static_cast<float>((engine::Time::time() - checkTime - pauseTime) / wait) : 1.0f;
        if (bar) bar->SetValue(1 - f);
        if (loopSound_) loopSound_->Resume();
        // Only the burning phase warns, and only from the set share of its time onwards.
        if (targetItem) targetItem->SetWarning(level > 0 && f >= TycoonCV::rawMaterialItemFailPercent);
      }
      co_await engine::FixedStep();
    }
    // Goes back to the loop condition, which ends the cooking without raising the level.
    if (!GameRunning()) continue;
    if (!Expsure) break;
    ++level;
    if (targetItem) targetItem->SetLevel(level);
    Show(Go_CompleteEffect, level == 1);
    ProcessDoneListener();
    wait = breakTime;
  }
  // Food taken while burning is still at level 1, so only food that really burnt in a running game
  // counts as a failure.
  EndCooking(GameRunning() && level > 1);
}

void TycoonGameRawmaterialProcessor::EndCooking(bool fail) {
  if (targetItem) targetItem->SetWarning(false);
  // The sound may have gone with its object already.
  if (OneShot_Audio* sound = loopSound_.get()) sound->Die();
  loopSound_ = nullptr;
  Show(ReadyProgressBar, false);
  Show(TrashProgressBar, false);
  ProcessEndListener(fail);
}

// True means the item has left and the cooker is free; false shows the item again and keeps the
// cooker occupied.
void TycoonGameRawmaterialProcessor::Callback_ResetAndHide(bool hide) {
  if (hide) Expsure = false;
  Show(targetItem, !hide);
  Callback_ResetAndHideListener(hide);
}

// The level stays, so a half-burnt item gets its whole burning time again.
void TycoonGameRawmaterialProcessor::TimeResetProcess() {
  pauseTime = 0;
  checkTime = engine::Time::time();
}

void TycoonGameRawmaterialProcessor::TimeResetAllProcesses() {
  for (TycoonGameRawmaterialProcessor* cooker : engine::FindObjectsOfType<TycoonGameRawmaterialProcessor>(true))
    cooker->TimeResetProcess();
}

// Puts a burnt item (level 2) on show directly, without starting the cooking routine.
void TycoonGameRawmaterialProcessor::SettingToBreakItemForTutorial() {
  TycoonGameRawmaterial* item = ItemForLevel(TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType::COOK_meat));
  if (!item) return;
  level = 2;
  targetItem = item;
  Show(targetItem, true);
  targetItem->SetLevel(2);
}
