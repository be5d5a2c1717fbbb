/*
 * Ties the event name "OnEvent" to a method that runs the stored actions one after another,
 * passing over empty ones.
 */
#include "house/AnimationEventListener.h"

#include "engine/Handlers.h"

const engine::HandlerTable& AnimationEventListener::Handlers() const {
  static const auto table = engine::MakeHandlers<AnimationEventListener>({{"OnEvent", &AnimationEventListener::OnEvent}});
  return table;
}

void AnimationEventListener::OnEvent() {
  for (const auto& action : _onEvent)
    if (action) action();
}
