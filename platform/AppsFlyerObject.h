#pragma once
// Starts the install-attribution service at launch: its receiver is a child of this object, whose
// name the service is given as the target of its reports. The developer key comes from the
// settings file "Settings/Attribution" ({"DEV_KEY": key}).
#include <string>

#include "engine/Component.h"

class AppsFlyerObject : public engine::Component {
 public:
  static AppsFlyerObject* Instance();
  static constexpr const char* CallbackObjectName = "AttributionCallback";

  void Awake() override;
  void Start() override;

  std::string DEV_KEY;
};
