#pragma once
// Shows the one object of its list at the index; an index outside the list hides them all.
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class ObjectSwitcher : public engine::Component {
 public:
  int Index = 0;
  std::vector<engine::GameObject*> Obejcts;

  void SwitchObjects(int iIndex);
};
