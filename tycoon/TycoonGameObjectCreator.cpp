/*
 * Runs a station's production cycle. AddItem is the entry: it either starts the Produce coroutine
 * or passes a tap on to OpenToUserTouch. Produce times the making, and in processing mode also the
 * span in which the ready item may be taken, then OpenItem shows items and calls AddItem again,
 * which keeps the cycle going until the shown count reaches the allowed amount. When an item is
 * hidden, Callback_ResetAndHide frees its place. creatingLevel, IsValidUserTouch and userTouch are
 * how taps and the coroutine talk to each other.
 */
#include "tycoon/TycoonGameObjectCreator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/SpriteSwitcher.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonStationState.h"

using tycoon_station::GameRunning;
using tycoon_station::Show;

void TycoonGameObjectCreator::Start() {
  const int look = TycoonCV::UpgradeItemSpriteIndex(myType);
  const int childLook = TycoonCV::UpgradeItemSpriteIndex(myChildType);
  if (Sk_CreatorAnimation) Sk_CreatorAnimation->SetSkin(std::to_string(look));
  if (Sk_CreatorAnimator) {
    Sk_CreatorAnimator->SetSkin(std::to_string(look));
    if (IsExposureTargetLevelInCreator && _creatorAnimation)
      _creatorAnimation->SetTrigger("stop_" + std::to_string(childLook));
  }
  if (MySkinSwitcher) MySkinSwitcher->SwitchSprite(look);
  ItemPos.clear();
  for (TycoonGameCreatedObject* item : Items) {
    // A null item still gets an entry, because OpenItem and Callback_ResetAndHide read ItemPos
    // with the index of Items.
    ItemPos.push_back(item ? item->transform()->position() : engine::Vec3{});
    if (!item) continue;
    item->OnResetAndHide = [this](int index, bool hide) { Callback_ResetAndHide(index, hide); };
    Show(item, false);
  }
  for (SpriteSwitcher* skin : SkinList)
    if (skin) skin->SwitchSprite(childLook);
  Show(ReadyProgressBar, false);
  Show(TrashProgressBar, false);
  creatingLevel = 0;
  SetProcessingAnimation(0);
  if (IsAuto) AddItem();
}

int TycoonGameObjectCreator::ShownCount() const { return static_cast<int>(ExposureItems.size()); }

bool TycoonGameObjectCreator::Valid() const {
  return std::any_of(Items.begin(), Items.end(),
                     [](const TycoonGameCreatedObject* item) { return item && !item->gameObject()->activeSelf(); });
}

void TycoonGameObjectCreator::AddItem() {
  // Production is the default path. Only a non-automatic processing creator with an item ready or
  // burnt treats the call as a tap.
  if (IsAuto || !IsProcessingMode || !IsValidUserTouch) {
    if (Valid() && ShownCount() < TycoonCV::ObjectCreateAmount(myAmountType, -1)) {
      // Two flags keep a second run from starting: waitingToRun_ covers the wait for the game to
      // run, TryingToCoroutine the run itself.
      if (!TryingToCoroutine && !waitingToRun_) {
        waitingToRun_ = true;
        StartCoroutine(Produce());
      }
    } else {
      CreatorAnimation(false, 1);
    }
    return;
  }
  if (creatingLevel > 0) OpenToUserTouch();
}

void TycoonGameObjectCreator::OpenToUserTouch() {
  // The tap that clears a burnt item makes nothing. It only resets the look and closes the tap
  // window, so the next AddItem can start a new run.
  if (IsBroken) {
    SetProcessingAnimation(0);
    IsValidUserTouch = false;
    return;
  }
  if (!IsProcessingMode) return;
  // With the immunity item Produce ends as soon as the item is ready, so no coroutine is left to
  // see userTouch and the item is opened here.
  if (TycoonGameInformation::IsUseBrokenImmunityItem) {
    SetProcessingAnimation(0);
    IsValidUserTouch = false;
    OpenItem();
  } else if (IsValidUserTouch) {
    userTouch = true;
  }
}

// In a tutorial the run also ends at level 1, so this opens the item directly and hides the trash
// bar that Produce left showing.
void TycoonGameObjectCreator::OpenToUserTouchInToturial() {
  if (!IsProcessingMode || creatingLevel != 1) return;
  Show(TrashProgressBar, false);
  IsValidUserTouch = false;
  SetProcessingAnimation(0);
  OpenItem();
}

engine::Routine TycoonGameObjectCreator::Produce() {
  while (!GameRunning()) co_await engine::NextFrame();
  if (!StartOneTimeSoundPath.empty()) FrequencyFunction::OneShotAudio(StartOneTimeSoundPath);
  waitingToRun_ = false;
  TryingToCoroutine = true;
  float time = TycoonGameInformation::IsUseImmediatelyCreateItem ? 0.0f : TycoonCV::ObjectCreateTime(myType, -1);
  const bool notBreak = TycoonGameInformation::IsUseBrokenImmunityItem;
  // A limit of 2 adds a second wait, in which the ready item can burn. With 1 the loop ends once
  // the first wait is over.
  const int limit = IsProcessingMode && !tycoon_station::TutorialRunning() && !notBreak ? 2 : 1;
  creatingLevel = 0;
  CreatorAnimation(true, time);
  SetProcessingAnimation(1);
  userTouch = false;
  IsValidUserTouch = false;
  IsBroken = false;
  if (time > 0 && !StartLoopSoundPath.empty()) loopSound_ = FrequencyFunction::LoopingAudio(StartLoopSoundPath);

  while (creatingLevel < limit && GameRunning()) {
    const double start = engine::Time::time();
    double pause = 0;
    Show(ReadyProgressBar, creatingLevel == 0);
    Show(TrashProgressBar, creatingLevel > 0);
    CircleProgressBar* bar = creatingLevel == 0 ? ReadyProgressBar : TrashProgressBar;
    // Paused time is added to the target. With a time of 4 and a pause of 2 seconds the wait ends
    // after about 6. A time of 0 never enters the loop, so the division for the bar is not
    // reached.
    while (engine::Time::time() - start < time + pause && GameRunning() &&
           !(IsProcessingMode && IsValidUserTouch && userTouch)) {
      if (IsPause) {
        pause += engine::Time::fixedDeltaTime();
        if (loopSound_) loopSound_->Pause();
      } else {
        if (bar) bar->SetValue(1 - static_cast<float>((engine::Time::time() - start - pause) / time));
        if (loopSound_) loopSound_->Resume();
      }
      co_await engine::FixedStep();
    }
    if (!GameRunning()) break;
    // Without processing mode one wait is enough, and creatingLevel stays 0.
    if (!IsProcessingMode) break;
    if (creatingLevel == 0) {
      creatingLevel = 1;
      // The second wait uses the over time, and taps count from here on.
      time = TycoonCV::GetOverTime(myType);
      IsValidUserTouch = true;
      continue;
    }
    if (userTouch) {
      SetProcessingAnimation(0);
      IsValidUserTouch = false;
    } else if (!TycoonGameInformation::IsUseBrokenImmunityItem) {
      // IsValidUserTouch stays true, so the next AddItem reaches the broken branch of
      // OpenToUserTouch instead of starting a run.
      IsBroken = true;
      SetProcessingAnimation(2);
    }
    break;
  }

  // Must be cleared before OpenItem below, whose AddItem would otherwise take this run as still
  // active and not start the next one.
  TryingToCoroutine = false;
  Show(ReadyProgressBar, false);
  Show(TrashProgressBar, IsProcessingMode && tycoon_station::TutorialRunning());
  if (OneShot_Audio* sound = loopSound_.get()) sound->Die();
  loopSound_ = nullptr;
  // A processing run opens its item here only if it was tapped in the second wait. An untapped,
  // burnt or interrupted run shows nothing.
  if (GameRunning() && (!IsProcessingMode || (creatingLevel == 1 && userTouch))) OpenItem();
}

void TycoonGameObjectCreator::OpenItem() {
  const int look = TycoonCV::UpgradeItemSpriteIndex(myChildType);
  int count = 1;
  if (ExposureAllMode) {
    // Fills up to the allowed amount: with 3 allowed and 1 shown, 2 more appear.
    count = TycoonCV::ObjectCreateAmount(myAmountType, -1) - ShownCount();
    if (!CreateAllSoundPath.empty()) FrequencyFunction::OneShotAudio(CreateAllSoundPath);
  }
  for (std::size_t i = 0; i < Items.size() && count > 0; ++i) {
    TycoonGameCreatedObject* item = Items[i];
    if (!item || item->gameObject()->activeSelf()) continue;
    Show(item, true);
    // The item starts at its parent's origin, keeping its depth, and ExposureItem receives the
    // recorded slot position.
    item->transform()->SetLocalPosition({0, 0, item->transform()->localPosition().z});
    item->ExposureItem(look, ItemPos[i], !ExposureAllMode);
    ExposureItems.push_back(item);
    --count;
  }
  AddItem();
}

void TycoonGameObjectCreator::Callback_ResetAndHide(int target_index, bool hide) {
  for (std::size_t i = 0; i < Items.size(); ++i) {
    TycoonGameCreatedObject* item = Items[i];
    if (!item) continue;
    item->transform()->SetPosition(ItemPos[i]);
    if (item->MyIndex == target_index) Show(item, !hide);
  }
  if (!hide) return;
  // Dropping one entry lowers ShownCount, which makes room for AddItem. Only an automatic creator
  // refills at once; others wait for the next call.
  if (!ExposureItems.empty()) ExposureItems.erase(ExposureItems.begin());
  if (IsAuto) AddItem();
}

void TycoonGameObjectCreator::CreatorAnimation(bool on, float playTime) {
  // An unchanged state is ignored, so back-to-back runs don't restart the animation.
  if (IsProcessingMode || IsOnAnimation == on) return;
  IsOnAnimation = on;
  if (Sk_CreatorAnimation) Sk_CreatorAnimation->state().SetAnimation(0, on ? "idle" : "stop", on);
  if (!_creatorAnimation) return;
  // Holds the play time in seconds, not a speed: 4 gives an animator speed of 0.25. Pause derives
  // the speed again from it when play resumes.
  savedSpeedToAnimator = playTime;
  if (IsAuto && !Sk_CreatorAnimator) {
    _creatorAnimation->SetSpeed(playTime > 0 ? 1 / playTime : 1);
    _creatorAnimation->SetBool("on", on);
  } else if (on) {
    _creatorAnimation->SetTrigger("idle_" + std::to_string(TycoonCV::UpgradeItemSpriteIndex(myChildType)));
  } else {
    _creatorAnimation->SetTrigger("stop");
  }
}

void TycoonGameObjectCreator::SetProcessingAnimation(int animLevel) {
  if (!IsProcessingMode) return;
  // Level 2 is the burnt state. It can end the stage, and the game type picks the drop type passed
  // to GameFail.
  if (animLevel >= 2) {
    if (!DestroySoundPath.empty()) FrequencyFunction::OneShotAudio(DestroySoundPath);
    TycoonGameManager* session = TycoonGameManager::Instance();
    if (session && session->DontFailMode() && session->IsGame)
      session->GameFail(TycoonGameFailType::Broken, session->GameType() == TycoonGameType::SeafoodGame
                                                        ? TycoonGameObjectTypeForDrop::Drink_Chapter5
                                                        : TycoonGameObjectTypeForDrop::Water_Chapter3);
  }
  if (_creatorAnimation) _creatorAnimation->SetTrigger(std::to_string(animLevel));
}

void TycoonGameObjectCreator::Pause(bool state) {
  IsPause = state;
  for (TycoonGameCreatedObject* item : Items)
    if (item) item->PauseMove(state);
  if (Sk_CreatorAnimation) Sk_CreatorAnimation->SetTimeScale(state ? 0 : 1);
  if (_creatorAnimation && !Sk_CreatorAnimator)
    _creatorAnimation->SetSpeed(state ? 0 : (savedSpeedToAnimator > 0 ? 1 / savedSpeedToAnimator : 1));
}
