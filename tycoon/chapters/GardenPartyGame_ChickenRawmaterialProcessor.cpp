/*
 * Bakes one chicken dish at a time and takes the player's touches on it. Processing lays out the
 * dish and starts Bake, which raises Level from 0 (raw) to 1 (baked) and, if allowed, 2 (burnt). A
 * touch offers a baked dish to the customers, and a quick second touch throws a dish away. Done
 * and SetOff only clear IsExposure; Bake notices at its next step and cleans up its sound, bars
 * and warnings.
 */
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterialProcessor.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "profile/UserManager.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/TycoonText.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterial.h"
#include "tycoon/chapters/GardenPartyGame_RawmaterialProcessor.h"

using tycoon_station::GameRunning;
using tycoon_station::Show;
using T = TycoonObjectType;

void GardenPartyGame_ChickenRawmaterialProcessor::Initialize() {
  Show(Go_Block, false);
  // Minus one means nothing has been put in yet; TouchProcess accepts only levels from 0 up.
  Level = -1;
  Show(Go_Dish, false);
  for (GardenPartyGame_ChickenRawmaterial* layer : Layers())
    if (layer) layer->Hide(true);
  Show(ReadyProgressBar, false);
  Show(TrashProgressBar, false);
  Show(Anim_Effect, false);
}

void GardenPartyGame_ChickenRawmaterialProcessor::Processing(const std::string& data) {
  // An occupied oven ignores a new dish, so the one inside keeps its data and its bake.
  if (IsExposure) return;
  IsExposure = true;
  // A new number per dish lets a bake tell its own dish from a later one, even though IsExposure
  // is true for both.
  ++dish_;
  FrequencyFunction::OneShotAudio("Sounds/Chapter04/bake");
  Data = data;
  Level = 0;
  Show(Go_Dish, true);
  if (Chicken) Chicken->Hide(false);
  // The fields are views into Data, so Data must not change while they are in use.
  const std::vector<std::string_view> fields = tycoon_text::Split(Data, '|');
  const std::array<GardenPartyGame_ChickenRawmaterial*, 5> layers = Layers();
  // Layer n takes field n; field 0 is skipped, as the chicken is always shown. For "5|1|0|2",
  // layers 1 and 3 appear, layer 2 is hidden, and layer 4 is hidden because its field is absent.
  // Text that is not a number counts as 0.
  for (std::size_t n = 1; n < layers.size(); ++n) {
    if (!layers[n]) continue;
    const int value = n < fields.size() ? tycoon_text::ParseInt(fields[n]).value_or(0) : 0;
    layers[n]->Hide(value <= 0);
  }
  for (GardenPartyGame_ChickenRawmaterial* layer : layers)
    if (layer) layer->SetLevel(0);
  Show(Anim_Effect, true);
  if (Anim_Effect) Anim_Effect->SetTrigger(std::to_string(Level));
  const int upgrade = UserManager::GetTycoonUpgradeLevel(T::GARDENPARTY_chickenCreator, StaticSetting::IsEnterBonusMode);
  // The last argument is the highest level the dish may reach: 1 with the immunity item, so it
  // stays baked, otherwise 2, so it can burn.
  ProcessCoroutineStart(TycoonCV::ObjectCreateTime(T::GARDENPARTY_chickenCreator, upgrade),
                        TycoonCV::GetOverTime(T::GARDENPARTY_chickenCreator),
                        TycoonGameInformation::IsUseBrokenImmunityItem ? 1 : 2);
}

void GardenPartyGame_ChickenRawmaterialProcessor::ProcessCoroutineStart(float waitTime, float breakTime,
                                                                        int limitLevel) {
  // A dish put in before the previous bake noticed its dish left would run under two bakes.
  if (baking_.IsRunning()) {
    // A stopped coroutine never reaches its own EndBake, so the cleanup is done here, before the
    // new bake shows its bars. Passing false keeps the replaced dish from being reported as burnt.
    StopCoroutine(baking_);
    EndBake(false);
  }
  baking_ = StartCoroutine(Bake(waitTime, breakTime, limitLevel, dish_));
}

engine::Routine GardenPartyGame_ChickenRawmaterialProcessor::Bake(float waitTime, float breakTime, int limitLevel,
                                                                  int dish) {
  // The bake belongs to one dish: served, thrown away or replaced, it ends.
  auto holds = [this, dish] { return IsExposure && dish_ == dish; };
  Show(Go_PgBar, true);
  if (waitTime > 0 && !SoundPath.empty()) loopSound_ = FrequencyFunction::LoopingAudio(SoundPath);
  // A running tutorial caps the level at 1 whatever the caller asked for, so its dish can't burn.
  const int limit = tycoon_station::TutorialRunning() ? 1 : limitLevel;
  float wait = waitTime;
  // Each pass is one stage. With a waitTime of 10 and a breakTime of 5, an unpaused dish is baked
  // after 10 seconds and burnt after 15.
  while (Level < limit && GameRunning() && holds()) {
    // The stage clock lives in members, not locals, so that TimeResetProcess can restart it while
    // this coroutine waits.
    pauseTime = 0;
    checkTime = engine::Time::time();
    Show(ReadyProgressBar, Level == 0);
    Show(TrashProgressBar, Level > 0);
    CircleProgressBar* bar = Level == 0 ? ReadyProgressBar : TrashProgressBar;
    // Pausing pushes the deadline back by the paused time. The dish and the game are checked here
    // too, so a served dish ends its stage at the next step instead of after the full wait.
    while (engine::Time::time() - checkTime < wait + pauseTime && holds() && GameRunning()) {
      if (IsPause) {
        pauseTime += engine::Time::fixedDeltaTime();
        if (loopSound_) loopSound_->Pause();
      } else {
        // The share of the stage that has passed, not counting pauses. The bar shows what is left,
        // and the warning starts only on a baked dish once the share reaches the fail threshold. A
        // wait of zero counts as complete, which avoids dividing by it.
        const float f = wait > 0 ? static_cast<float>((engine::Time::time() - checkTime - pauseTime) / wait) : 1.0f;
        if (bar) bar->SetValue(1 - f);
        if (loopSound_) loopSound_->Resume();
        for (GardenPartyGame_ChickenRawmaterial* layer : Layers())
          if (layer) layer->SetWarning(Level > 0 && f >= TycoonCV::rawMaterialItemFailPercent);
      }
      co_await engine::FixedStep();
    }
    // The wait may have ended because the dish left or the game stopped; such a dish must not move
    // up a level.
    if (!GameRunning() || !holds()) break;
    ++Level;
    for (GardenPartyGame_ChickenRawmaterial* layer : Layers())
      if (layer) layer->SetLevel(Level);
    // Shown on reaching baked and hidden again on reaching burnt.
    Show(Go_CompleteEffect, Level == 1);
    wait = breakTime;
  }
  // Burnt means that level 2 was reached with this dish still in the oven. It stays there, and
  // since only level 1 is offered to customers, a double touch is what clears it.
  EndBake(GameRunning() && holds() && Level > 1);
}

// The shared ending for a bake that ran out and one that was stopped from outside, so it must cope
// with any stage.
void GardenPartyGame_ChickenRawmaterialProcessor::EndBake(bool fail) {
  for (GardenPartyGame_ChickenRawmaterial* layer : Layers())
    if (layer) layer->SetWarning(false);
  if (OneShot_Audio* sound = loopSound_.get()) sound->Die();
  loopSound_ = nullptr;
  Show(ReadyProgressBar, false);
  Show(TrashProgressBar, false);
  FailCheck(fail);
}

void GardenPartyGame_ChickenRawmaterialProcessor::TouchProcess(TycoonCompleteItemInfo& info,
                                                               const std::function<void(bool)>& remove) {
  if (!IsExposure) return;
  FrequencyFunction::OneShotAudio("Sounds/tap_common_done");
  if (Level == 1) {
    if (TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance()) {
      // The callback holds a Ref and tests it before calling Done, so it doesn't rely on the oven
      // still existing. The remove callback is told of a refusal as well as a success.
      engine::Ref<GardenPartyGame_ChickenRawmaterialProcessor> self(this);
      spawner->Receive(info, this, [self, remove](bool success) {
        if (success && self) self->Done();
        if (remove) remove(success);
      });
    }
    // Served (or thrown away by the customers' double touch): the touch is spent, and the next one
    // starts a double touch afresh.
    if (!IsExposure) {
      DropTime = -1;
      return;
    }
  }
  // A baked dish that no customer took falls through to here, so the refused touch also counts as
  // the first half of a double touch.
  if (Level >= 0) CheckDelete(remove);
}

void GardenPartyGame_ChickenRawmaterialProcessor::CheckDelete(const std::function<void(bool)>& remove) {
  const auto now = static_cast<float>(engine::Time::time());
  // A negative DropTime means no first touch is pending. If the interval were 0.3, touches at 10.0
  // and 10.2 would discard the dish, while with touches at 10.0 and 10.5 the second would become a
  // new first touch.
  if (DropTime >= 0 && now - DropTime <= DeleteTouchInterval) {
    DropTime = -1;
    // Runs before Done, while the dish is still shown and Data is still filled.
    DeleteCallback(TycoonGameObjectTypeForDrop::ChickenFire_Chapter6);
    Done();
    if (remove) remove(true);
    return;
  }
  DropTime = now;
}

// Level keeps its last value; the cleared IsExposure blocks touches until Processing sets Level
// back to 0.
void GardenPartyGame_ChickenRawmaterialProcessor::Done() {
  IsExposure = false;
  Data.clear();
  for (GardenPartyGame_ChickenRawmaterial* layer : Layers()) {
    if (!layer) continue;
    layer->SetLevel(0);
    layer->Hide(true);
  }
  Show(Go_Dish, false);
  Show(Anim_Effect, false);
  Show(Go_PgBar, false);
}

// Hiding also empties the oven, which ends a running bake. Showing switches on the dish and its
// layers without consulting Data and does not mark the oven as occupied.
void GardenPartyGame_ChickenRawmaterialProcessor::ResetAndHide(bool hide) {
  if (hide) {
    IsExposure = false;
    Data.clear();
  }
  Show(Go_Dish, !hide);
  for (GardenPartyGame_ChickenRawmaterial* layer : Layers())
    if (layer) layer->Hide(hide);
}

// Restarts the current stage, not the whole bake: a dish 8 seconds into a 10 second stage gets the
// full 10 again and keeps its level.
void GardenPartyGame_ChickenRawmaterialProcessor::TimeResetProcess() {
  pauseTime = 0;
  checkTime = engine::Time::time();
}

void GardenPartyGame_ChickenRawmaterialProcessor::TimeResetAllProcesses() {
  for (auto* oven : engine::FindObjectsOfType<GardenPartyGame_ChickenRawmaterialProcessor>(true))
    oven->TimeResetProcess();
}

// Empties the oven and shows the block, which Initialize hides again. A bake still running finds
// its dish gone at the next step and ends without reporting a burn.
void GardenPartyGame_ChickenRawmaterialProcessor::SetOff() {
  IsExposure = false;
  Data.clear();
  Show(Go_Dish, false);
  for (GardenPartyGame_ChickenRawmaterial* layer : Layers())
    if (layer) layer->Hide(true);
  Show(Anim_Effect, false);
  Show(Go_PgBar, false);
  Show(Go_Block, true);
}

void GardenPartyGame_ChickenRawmaterialProcessor::FailCheck(bool fail) {
  if (fail) GardenPartyGame_RawmaterialProcessor::ReportBurnt(transform(), TycoonGameObjectTypeForDrop::ChickenFire_Chapter6);
}
