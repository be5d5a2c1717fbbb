#pragma once
// A rice of the seafood chapter: plain, or with its decoration.
#include "tycoon/chapters/LayeredPlateDressedObject.h"

class SeafoodGame_RiceObject : public LayeredPlateDressedObject {
 public:
  SeafoodGame_RiceObject() : LayeredPlateDressedObject("", "Deco") {}

  SpriteSwitcher*& Deco = dressed;

  void SetDecoration(int spriteLevel) { Dress(spriteLevel); }
};
