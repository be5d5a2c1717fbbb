/*
 * Passes one skin index to the renderers a spot has, skipping null pointers, so a spot with none
 * does nothing; the skeleton gets 3 as the name "3".
 */
#include "house/FurnitureSkinUI.h"

#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "house/ObjectSwitcher.h"
#include "house/SeveralSpriteSwitcher.h"
#include "house/SmoothTextureChanger.h"
#include "house/SpriteSwitcher.h"

void FurnitureSkinUI::SetSkin(int index) const {
  if (Walls) Walls->SetSkin(index);
  if (SeveralObject) SeveralObject->SwitchSprite(index);
  if (SingleObject) SingleObject->SwitchSprite(index);
  if (SkeletonObject) SkeletonObject->SetSkin(std::to_string(index));
  if (NormalObject) NormalObject->SwitchObjects(index);
}
