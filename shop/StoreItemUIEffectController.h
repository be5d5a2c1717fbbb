#pragma once
// Base of every slot the store lays out: a fading group that also says how much of a column it
// takes.
#include "shell/UIAlphaController.h"
#include "shop/InAppUISize.h"

class StoreItemUIEffectController : public UIAlphaController {
 public:
  InAppUISize UISize = InAppUISize::Normal;
};
