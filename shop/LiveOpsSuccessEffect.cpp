/*
 * Starts one of two particle systems and stops both together; with either one unbound, neither
 * call does anything.
 */
#include "shop/LiveOpsSuccessEffect.h"

#include "engine/anim/ParticleSystem.h"

void LiveOpsSuccessEffect::Play(bool infinity) {
  if (!OneTimeEffect || !InfinityEffect) return;
  (infinity ? InfinityEffect : OneTimeEffect)->Play();
}

void LiveOpsSuccessEffect::Stop() {
  if (!OneTimeEffect || !InfinityEffect) return;
  OneTimeEffect->Stop();
  InfinityEffect->Stop();
}
