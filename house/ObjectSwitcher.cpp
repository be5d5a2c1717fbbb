/*
 * An empty list leaves Index unchanged; otherwise it is stored even when outside the list.
 */
#include "house/ObjectSwitcher.h"

#include "engine/GameObject.h"

void ObjectSwitcher::SwitchObjects(int iIndex) {
  if (Obejcts.empty()) return;
  Index = iIndex;
  for (std::size_t i = 0; i < Obejcts.size(); ++i)
    if (Obejcts[i]) Obejcts[i]->SetActive(static_cast<int>(i) == iIndex);
}
