/*
 * Looks up the sprite index for its type once at start and applies it to the sprites and
 * switchers, skipping null entries.
 */
#include "tycoon/TycoonGameUserTouchObject.h"

#include "engine/ui/PackedSprite.h"
#include "house/SpriteSwitcher.h"
#include "tycoon/TycoonCV.h"

void TycoonGameUserTouchObject::Start() {
  const int look = TycoonCV::UpgradeItemSpriteIndex(type);
  for (engine::ui::PackedSprite* sprite : Ps_MyItem)
    if (sprite) sprite->SetFrame(look);
  for (SpriteSwitcher* switcher : Switchers)
    if (switcher) switcher->SwitchSprite(look);
}
