/*
 * Shows one raw material item at its cooking level and plays its burn warning. SetLevel picks the
 * picture and announces the done level. SetWarning switches the warning through ShowWarningLook,
 * and Update then moves and tints the item for as long as it is on. They share a rest position and
 * a clock that restarts at each switch, so a warning begins from the item's normal place and
 * colour.
 */
#include "tycoon/TycoonGameRawmaterial.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/PackedSprite.h"
#include "house/SpriteSwitcher.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"

void TycoonGameRawmaterial::Awake() {
  if (!BreakWarningAnim) BreakWarningAnim = GetComponent<engine::Animator>();
}

void TycoonGameRawmaterial::SetLevel(int level) {
  Level = level;
  if (Ps_RawMaterial) Ps_RawMaterial->SetFrame(level);
  if (SS_RawMaterial) SS_RawMaterial->SwitchSprite(level);
  if (level != 1) return;
  FrequencyFunction::OneShotAudio("Sounds/bell_done_short");
  if (TycoonGameInformation::IsUseImmediatelyCreateItem)
    if (TycoonGameManager* session = TycoonGameManager::Instance(); session && session->effectManager)
      session->effectManager->FixedEffect(TycoonEffectType::ImmediatelyCreate, transform()->position());
}

void TycoonGameRawmaterial::SetWarning(bool on) {
  // Turning off always puts the item back, even once it is hidden; turning on needs it on screen.
  if (on != warning_ && (!on || gameObject()->activeInHierarchy())) ShowWarningLook(on);
  if (!BreakWarningAnim || !BreakWarningAnim->gameObject()->activeInHierarchy()) return;
  if (BreakWarningAnim->GetBool("on") != on) BreakWarningAnim->SetBool("on", on);
}

void TycoonGameRawmaterial::ShowWarningLook(bool on) {
  warning_ = on;
  warningTime_ = 0;
  if (on) {
    // Taken once per warning, because Update places the item at rest plus offset; offsetting the
    // current position instead would let it drift.
    restPosition_ = transform()->localPosition();
    return;
  }
  transform()->SetLocalPosition(restPosition_);
  if (Ps_RawMaterial) Ps_RawMaterial->SetColor(engine::Color(1, 1, 1, Ps_RawMaterial->alpha()));
}

void TycoonGameRawmaterial::Update() {
  if (!warning_) return;
  constexpr float kTwoPi = 6.2831853f;
  warningTime_ += engine::Time::deltaTime();
  const float shake = WarningShakePixels * std::sin(warningTime_ * WarningShakeHz * kTwoPi);
  transform()->SetLocalPosition(restPosition_ + engine::Vec3{shake, 0, 0});
  // Between the item's own colours and a hot red, so "about to burn" reads before it does.
  const float heat = 0.5f - 0.5f * std::cos(warningTime_ * WarningPulseHz * kTwoPi);
  // The heat is 0 at the start and 1 after half a pulse, a sixth of a second at 3 Hz, which gives
  // the colour (1, 0.55, 0.45). Alpha is read back so that a fade is kept.
  if (Ps_RawMaterial)
    Ps_RawMaterial->SetColor(engine::Color(1, 1 - 0.45f * heat, 1 - 0.55f * heat, Ps_RawMaterial->alpha()));
}
