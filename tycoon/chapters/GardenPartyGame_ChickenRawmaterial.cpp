/*
 * Applies an oven's decisions to one layer's sprite and warning animator; the cook level itself is
 * kept by the oven.
 */
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterial.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "house/SpriteSwitcher.h"

// The flag is inverted: true hides the layer.
void GardenPartyGame_ChickenRawmaterial::Hide(bool state) {
  if (Item) Item->gameObject()->SetActive(!state);
}

void GardenPartyGame_ChickenRawmaterial::SetLevel(int level) {
  if (Item) Item->SwitchSprite(level);
}

// Looks at the whole hierarchy, so a layer switched on under a hidden dish does not count as
// shown.
bool GardenPartyGame_ChickenRawmaterial::Shown() const { return Item && Item->gameObject()->activeInHierarchy(); }

void GardenPartyGame_ChickenRawmaterial::SetWarning(bool on) {
  if (!Shown() || !BreakWarningAnim || !BreakWarningAnim->gameObject()->activeInHierarchy()) return;
  if (BreakWarningAnim->GetBool("on") != on) BreakWarningAnim->SetBool("on", on);
}
