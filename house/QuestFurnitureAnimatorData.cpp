/*
 * Passes a trigger name to the part's animator and leaves delay to the caller.
 */
#include "house/QuestFurnitureAnimatorData.h"

#include "engine/anim/Animator.h"

void QuestFurnitureAnimatorData::Play(std::string_view animName) const {
  if (animator) animator->SetTrigger(animName);
}
