/*
 * Starts a goal icon's flight, with a burst in score mode, and ignores further plays until the
 * flight reports its end. Initialize has to run before Play, since it finds the flying icon and
 * hooks Complete, which clears IsAnimation, onto the icon's OnComplete.
 */
#include "tycoon/Effect_Goal.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tycoon/AbsorbingEffect.h"

void Effect_Goal::Initialize() {
  if (!effect) effect = GetComponent<AbsorbingEffect>();
  if (!effect) {
    engine::Log::Warning(gameObject()->name() + ": the goal effect has no flying icon");
  } else {
    effect->Initialize();
    // A handler that was already set is kept and runs first, so this hook does not replace it.
    std::function<void()> before = std::move(effect->OnComplete);
    effect->OnComplete = [this, before = std::move(before)] {
      if (before) before();
      Complete();
    };
  }
  if (!Sk_Explosion) {
    engine::Log::Warning(gameObject()->name() + ": the goal effect has no burst (Sk_Explosion)");
    return;
  }
  engine::GameObject* burst = Sk_Explosion->gameObject();
  Sk_Explosion->state().Complete.Add([burst](engine::TrackEntry&) { burst->SetActive(false); });
}

void Effect_Goal::Play(const std::string& skinName, TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end,
                       float startScale, float endScale) {
  if (IsAnimation) return;
  IsAnimation = true;
  if (Sk_Explosion) {
    const bool burst = mode == TycoonGameMode::ScoreMode;
    Sk_Explosion->gameObject()->SetActive(burst);
    if (burst) Sk_Explosion->state().SetAnimation(0, "effect", false);
  }
  // Without a flying icon nothing would ever call Complete, so the busy flag is released here.
  if (effect) effect->Play(false, skinName, start, end, startScale, endScale, true);
  else IsAnimation = false;
}
