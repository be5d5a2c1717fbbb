#pragma once
// Registers the app's notification channels with the phone once, when the first scene starts; the
// reminders go to the channel "default" it creates.
#include "engine/Component.h"

class CreateNotificationChannels : public engine::Component {
 public:
  void Start() override;
};
