/*
 * Attaches the flying garden party bubble to an object and builds its looks before returning it.
 */
#include "tycoon/chapters/ReceiverQuestMover_GardenParty.h"

#include "engine/GameObject.h"

ReceiverQuestMover_GardenParty* ReceiverQuestMover_GardenParty::Add(engine::GameObject* object) {
  auto* mover = object->AddComponent<ReceiverQuestMover_GardenParty>();
  mover->BuildLooks(object->transform());
  return mover;
}
