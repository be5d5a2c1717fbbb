#pragma once
// Where a tutorial's big button goes and what it calls: one record per big-button step, in order.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

struct QuillbitTutorialTargetInformation {
  engine::Vec3 position{};
  // Above 0: a preset point of the tutorial's screen (QuillbitTutorialManager::GetNumberToPosition).
  int positionNumber = 0;
  engine::Ref<engine::Component> callbackClass;
  std::string callbackMethod;
  // Called by object name when no class is given.
  std::string callbackObjectName;
  float touchAfterWaitTime = 0;

  QuillbitTutorialTargetInformation(engine::Vec3 position, engine::Component* callbackClass,
                                    std::string callbackMethod, float touchAfterWaitTime)
      : position(position), callbackClass(callbackClass), callbackMethod(std::move(callbackMethod)),
        touchAfterWaitTime(touchAfterWaitTime) {}
  QuillbitTutorialTargetInformation(int positionNumber, engine::Component* callbackClass, std::string callbackMethod,
                                    float touchAfterWaitTime)
      : positionNumber(positionNumber), callbackClass(callbackClass), callbackMethod(std::move(callbackMethod)),
        touchAfterWaitTime(touchAfterWaitTime) {}
};
