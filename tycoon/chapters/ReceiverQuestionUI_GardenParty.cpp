/*
 * Attaches the garden party order bubble to an object and builds its looks before handing it back.
 */
#include "tycoon/chapters/ReceiverQuestionUI_GardenParty.h"

#include "engine/GameObject.h"

ReceiverQuestionUI_GardenParty* ReceiverQuestionUI_GardenParty::Add(engine::GameObject* object) {
  auto* bubble = object->AddComponent<ReceiverQuestionUI_GardenParty>();
  bubble->BuildLooks(object->transform());
  return bubble;
}
