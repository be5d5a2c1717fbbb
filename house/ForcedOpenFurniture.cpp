/*
 * Triggers "done" once at start; without an animator nothing happens.
 */
#include "house/ForcedOpenFurniture.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void ForcedOpenFurniture::Start() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("done");
}
