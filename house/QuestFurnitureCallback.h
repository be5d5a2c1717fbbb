#pragma once
// Tells the quest runner that a furniture's opening animation has ended: the animation calls
// "FurnitureOpen" by name at its end.
#include "engine/Component.h"
#include "engine/Event.h"

class QuestFurnitureCallback : public engine::Component {
 public:
  engine::Event<> Callback;

  void Start() override;
  void FurnitureOpen();
  const engine::HandlerTable& Handlers() const override;
};
