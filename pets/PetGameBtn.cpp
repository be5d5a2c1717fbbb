/*
 * Switching a button on writes effect amount 0 to both pictures, off writes 1.
 */
#include "pets/PetGameBtn.h"

#include "engine/ui/PackedSprite.h"

void PetGameBtn::Set(bool _on) {
  const float amount = _on ? 0.0f : 1.0f;
  if (Ps_Back) Ps_Back->material().SetFloat("_EffectAmount", amount);
  if (Ps_Icon) Ps_Icon->material().SetFloat("_EffectAmount", amount);
}
