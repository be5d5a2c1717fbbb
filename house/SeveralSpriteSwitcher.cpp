/*
 * Hands one index to each switcher in the list, skipping null entries, so the sprites change in
 * step.
 */
#include "house/SeveralSpriteSwitcher.h"

#include "house/SpriteSwitcher.h"

void SeveralSpriteSwitcher::SwitchSprite(int index) {
  for (SpriteSwitcher* switcher : Switchers)
    if (switcher) switcher->SwitchSprite(index);
}
