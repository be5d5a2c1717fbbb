/*
 * Turns a waiting value into one of three bars, an alarm and a like-fail effect. SetValue is the
 * centre: it applies the hold, picks a band, lets SetActive switch bars and ValueAlert raise the
 * alarm, then writes the value to the current bar. Init comes first for a customer, as it picks
 * the starting bar and clears the hold and like-fail state.
 */
#include "tycoon/PgBarWaitPet.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonEffectManager.h"

namespace {

constexpr int kFastModeLimit = 10;
constexpr float kLowValue = 0.25f;
constexpr float kHalfValue = 0.5f;

void Show(engine::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

bool Shown(const engine::Component* component) { return component && component->gameObject()->activeSelf(); }

}  // namespace

engine::ui::ProgressBar* PgBarWaitPet::Bar(int index) const {
  return index == 0 ? PgBar_100 : index == 1 ? PgBar_50 : PgBar_25;
}

engine::Transform* PgBarWaitPet::transform() const { return CurrentPgBar ? CurrentPgBar->transform() : nullptr; }

bool PgBarWaitPet::IsLikeIconShown() const { return Shown(likeIcon); }
bool PgBarWaitPet::IsEffectShown() const { return Shown(Sk_Effect); }

void PgBarWaitPet::Init(int baseWaitTime, bool isInfinityWait, bool isLikeMode) {
  myValue = 1;
  BaseWaitTime = static_cast<float>(baseWaitTime);
  // While FastMode is on, SetActive switches no bars, so a wait of 10 or less stays on PgBar_25
  // from the start.
  FastMode = baseWaitTime <= kFastModeLimit && !isInfinityWait;
  CurrentPgBar = FastMode ? PgBar_25 : PgBar_100;
  Show(PgBar_100, !FastMode);
  Show(PgBar_50, false);
  Show(PgBar_25, FastMode);
  if (CurrentPgBar) CurrentPgBar->SetValue(1);

  Show(Sk_Effect, false);
  // The listener is added once, however often Init runs. It checks the name because the looping
  // "effect_alarm" also completes on each loop and must stay visible.
  if (Sk_Effect && !effectListening_) {
    effectListening_ = true;
    engine::SkeletonAnimation* effect = Sk_Effect;
    effect->state().Complete.Add([effect](engine::TrackEntry& entry) {
      if (entry.animationName() == "effect") effect->gameObject()->SetActive(false);
    });
  }

  IsLikemodeBar = isLikeMode;
  IsShowLikeModeFail = false;
  Show(likeIcon, isLikeMode);
  if (OverwhelmingEffect) OverwhelmingEffect->Stop();
  overwhelmingTime = 0;

  const bool bonus = StaticSetting::IsEnterBonusMode;
  if (LikeIconParent) LikeIconParent->SetLocalScale(bonus ? engine::Vec3{0.5f, 0.5f, 1} : engine::Vec3{0.75f, 0.75f, 1});
  if (Ps_LikeIcon) Ps_LikeIcon->PlayAnim(bonus ? 1 : 0);
}

void PgBarWaitPet::SetValue(float v) {
  myValue = v;
  int band = 0;
  const bool holding =
      overwhelmingTime > 0 && engine::Time::time() - overwhelmingStartTime < static_cast<double>(overwhelmingTime);
  // During the hold the caller's value is replaced by 1, so the bar stays full whatever is passed
  // in.
  if (holding) {
    myValue = 1;
    IsShowLikeModeFail = false;
  } else {
    // The first call after the hold stops its effect; zeroing the time keeps this from running
    // again.
    if (overwhelmingTime > 0) {
      overwhelmingTime = 0;
      if (OverwhelmingEffect) OverwhelmingEffect->Stop();
    }
    if (myValue > kHalfValue) {
      band = 0;
      IsShowLikeModeFail = false;
    } else {
      // Both limits belong to the lower band: exactly 0.5 gives band 1 and exactly 0.25 gives band
      // 2.
      band = myValue > kLowValue ? 1 : 2;
    }
  }
  SetActive(band);

  myValue = std::min(myValue, 1.0f);
  // Written after SetActive, so the value reaches the bar just chosen. The lower clamp is for the
  // bar alone; myValue may stay below 0.
  if (CurrentPgBar) CurrentPgBar->SetValue(std::max(myValue, 0.0f));

  if (IsLikemodeBar && !IsShowLikeModeFail && myValue <= TycoonCV::likeModeFailPercent) {
    IsShowLikeModeFail = true;
    if (TycoonEffectManager* effects = TycoonEffectManager::Instance())
      effects->ShowLikeFailEffect(LikeIconParent ? LikeIconParent->position() : engine::Vec3{});
  }
}

void PgBarWaitPet::SetActive(int index) {
  if (!FastMode) {
    // Outside FastMode this return also skips ValueAlert, so the alarm is considered only when the
    // band changes.
    if (index == pastIndex) return;
    pastIndex = index;
    for (int band = 0; band < 3; ++band) Show(Bar(band), band == index);
    CurrentPgBar = Bar(index);
  }
  ValueAlert();
}

void PgBarWaitPet::ValueAlert() {
  // An effect already on screen is left alone, so repeated calls do not restart the alarm.
  if (myValue > kLowValue || !Sk_Effect || Shown(Sk_Effect)) return;
  Show(Sk_Effect, true);
  Sk_Effect->state().SetAnimation(0, "effect_alarm", true);
}

void PgBarWaitPet::Charge(bool IsOnPowerOverwhelming) {
  if (Sk_Effect) {
    Show(Sk_Effect, true);
    // Drops a looping alarm, so that "effect" plays once and its completion hides the object.
    Sk_Effect->state().ClearTracks();
    Sk_Effect->state().SetAnimation(0, "effect", false);
  }
  SetValue(1);
  if (IsOnPowerOverwhelming) {
    overwhelmingTime = static_cast<float>(TycoonCV::CureAllItemOverwhelmingTime);
    overwhelmingStartTime = engine::Time::time();
    if (OverwhelmingEffect) OverwhelmingEffect->Play();
  }
}

void PgBarWaitPet::ShowLikeIcon(bool state) {
  if (IsLikemodeBar) Show(likeIcon, state);
}

void PgBarWaitPet::SetLikeAnimation(bool _on) {
  if (!IsLikemodeBar || !Shown(likeIcon)) return;
  if (likeIcon->GetBool("on") != _on) likeIcon->SetBool("on", _on);
}

void PgBarWaitPet::ResetFastMode(float timeRate) {
  // A base wait of 6 with timeRate 0.5 gives 9 and stays fast; with timeRate 1 it gives 12 and
  // does not.
  FastMode = (timeRate + 1) * BaseWaitTime <= kFastModeLimit;
  // -1 matches no band, so the next SetActive outside FastMode must refresh the bars.
  pastIndex = -1;
}
