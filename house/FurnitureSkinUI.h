#pragma once
// One furniture spot of the house: shows a type's skin through the renderer kinds it has.
#include "house/FurnitureSkinItemType.h"

namespace engine {
class SkeletonAnimation;
}
class SmoothTextureChanger;
class SeveralSpriteSwitcher;
class SpriteSwitcher;
class ObjectSwitcher;

struct FurnitureSkinUI {
  FurnitureSkinItemType type = FurnitureSkinItemType::None;
  SmoothTextureChanger* Walls = nullptr;
  SeveralSpriteSwitcher* SeveralObject = nullptr;
  SpriteSwitcher* SingleObject = nullptr;
  engine::SkeletonAnimation* SkeletonObject = nullptr;
  ObjectSwitcher* NormalObject = nullptr;
  int skinCount = 0;

  // Every present kind in turn; a skeleton takes the skin named by the index in decimal.
  void SetSkin(int index) const;
};
