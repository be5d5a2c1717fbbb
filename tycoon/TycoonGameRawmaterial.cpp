#include "tycoon/TycoonGameRawmaterial.h"

#include "engine/GameObject.h"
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
  if (!BreakWarningAnim || !BreakWarningAnim->gameObject()->activeInHierarchy()) return;
  if (BreakWarningAnim->GetBool("on") != on) BreakWarningAnim->SetBool("on", on);
}
