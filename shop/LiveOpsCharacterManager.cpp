/*
 * Places, turns and animates the pet on the board through track 0 of its skeleton. Two numbers
 * steer it: the stored point, which is the last spot shown to the player, and the succeed count of
 * the profile, which is the spot it should reach. Start stands it on the first; Jump moves it to
 * the second while the skeleton's events flip it in the air and its completion brings back the
 * idle animation. Jump and the fades report their end through a callback the caller can wait for.
 */
#include "shop/LiveOpsCharacterManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "pets/PetCV.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shop/LiveOpsUserData.h"

namespace {

constexpr const char* kIdle = "idle_stand";

bool IsJump(const std::string& name) { return name == "jump_00" || name == "jump_01"; }

int SucceedCount() { return UserManager::user ? UserManager::user->liveOpsData.SucceedCount : 0; }

}  // namespace

// With nothing stored the succeed count stands in, so the pet starts on its final spot and no jump
// is pending.
int LiveOpsCharacterManager::SavedPoint() const { return engine::Prefs::GetInt("Ops_SavedPoint", SucceedCount()); }

void LiveOpsCharacterManager::Start() {
  // The flag keeps a repeated call from subscribing twice; the two tokens are what OnDestroy needs
  // to take the handlers off again.
  if (petAnimation && !listening_) {
    listening_ = true;
    eventToken_ = petAnimation->state().UserEvent.Add(
        [this](engine::TrackEntry& entry, const engine::SkeletonEvent& e) { OnEvent(entry, e); });
    completeToken_ = petAnimation->state().Complete.Add([this](engine::TrackEntry& entry) { OnComplete(entry); });
  }
  SetAnimation(0, kIdle, true);
  const int level = SavedPoint();
  SetPosition(level);
  SetFlip(level);
}

void LiveOpsCharacterManager::OnDestroy() {
  if (!petAnimation || !listening_) return;
  petAnimation->state().UserEvent.Remove(eventToken_);
  petAnimation->state().Complete.Remove(completeToken_);
  listening_ = false;
}

void LiveOpsCharacterManager::OnEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
  if (e.name == "bark") FrequencyFunction::OneShotAudio(PetCV::PetSoundPath(PETCATEGORY::SmallDog));
  // The path turns under the character while it is in the air.
  if (IsJump(entry.animationName())) SetFlip(SucceedCount());
}

void LiveOpsCharacterManager::OnComplete(engine::TrackEntry& entry) {
  // Idle loops and completes too, so it must not be restarted from here. A bark is not followed by
  // idle either: whoever plays it sets the next animation.
  if (IsJump(entry.animationName())) SetAnimation(0, kIdle, true);
}

void LiveOpsCharacterManager::SetPosition(int level) {
  if (Tf_LevelPositions.empty()) return;
  // A level past the last spot stands on the last one: with 6 spots, level 8 gives index 5.
  const int spot = std::clamp(level, 0, static_cast<int>(Tf_LevelPositions.size()) - 1);
  if (Tf_LevelPositions[spot]) transform()->SetPosition(Tf_LevelPositions[spot]->position());
}

void LiveOpsCharacterManager::SetFlip(int level) {
  if (!petAnimation) return;
  petAnimation->skeleton().scaleX = level == 3 || level == 4 ? 1.0f : -1.0f;
}

std::string LiveOpsCharacterManager::jumpAnimName(int cur_index) {
  switch (cur_index) {
    case 0:
    case 1:
    case 3:
      return "jump_00";
    case 2:
      return "jump_01";
    default:
      return "";
  }
}

void LiveOpsCharacterManager::SetSpeed(float speed) {
  if (petAnimation) petAnimation->SetTimeScale(speed);
}

void LiveOpsCharacterManager::SetAnimation(int trackIndex, const std::string& anim_name, bool loop) {
  if (petAnimation) petAnimation->state().SetAnimation(trackIndex, anim_name, loop);
}

float LiveOpsCharacterManager::AnimationEnd() const {
  if (!petAnimation) return 0;
  const engine::TrackEntry* entry = petAnimation->state().GetCurrent(0);
  return entry ? entry->animationEnd() : 0;
}

void LiveOpsCharacterManager::ResetPos() {
  SetPosition(0);
  SetFlip(0);
}

void LiveOpsCharacterManager::Jump(const LiveOpsUserData& userData, std::function<void()> then) {
  const int target = userData.SucceedCount;
  // Without a spot to land on the callback still runs, because the caller may be waiting for it
  // before going on.
  if (target >= static_cast<int>(Tf_LevelPositions.size()) || !Tf_LevelPositions[target]) {
    if (then) then();
    return;
  }
  SetSpeed(JumpTimeScale);
  // The animation belongs to the spot being left, the target to the spot being reached: going from
  // stored point 2 to succeed count 3 plays jump_01 and lands on spot 3.
  SetAnimation(0, jumpAnimName(SavedPoint()), false);
  // The end time is in animation seconds, so dividing by the time scale gives real ones. A 1.2
  // second clip lasts t = 1.0: the pet crouches for 0.3 and travels for 0.7, landing as the clip
  // ends.
  const float t = AnimationEnd() / JumpTimeScale;
  engine::Ref<LiveOpsCharacterManager> self(this);
  // An earlier move is dropped first, or two tweens would pull the same transform.
  engine::Tweens::Kill(transform());
  engine::Tweens::Move(transform(), Tf_LevelPositions[target]->position(), 0.7f * t)
      ->SetDelay(0.3f * t)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([self, then] {
        if (self) self->SetSpeed(1);
        if (then) then();
      });
}

void LiveOpsCharacterManager::FadeSkeleton(bool In, float duration, std::function<void()> then) {
  StartCoroutine(Fade(In, duration, std::move(then)));
}

engine::Routine LiveOpsCharacterManager::Fade(bool In, float duration, std::function<void()> then) {
  const float from = In ? 0.0f : 1.0f;
  const float to = In ? 1.0f : 0.0f;
  float elapsed = 0;
  // A duration of 0 skips the loop, so the division never sees it and the final alpha is set at
  // once.
  while (elapsed < duration) {
    if (petAnimation) petAnimation->SetAlpha(from + (to - from) * (elapsed / duration));
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  // The last step rarely falls exactly on the duration, so the end value is set outright.
  if (petAnimation) petAnimation->SetAlpha(to);
  if (then) then();
}
