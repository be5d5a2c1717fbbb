#pragma once
// The lobby's row of price-event icons.
// First version: the row shows and hides; its icons arrive with the live events.
#include "engine/Component.h"

class QuillbitEventIconSpawner : public engine::Component {
 public:
  // Lays the icons out again (first version: counts the layouts).
  void SetIcons();
  int iconLayouts = 0;
  // true hides the row.
  void Hide(bool state);
};
