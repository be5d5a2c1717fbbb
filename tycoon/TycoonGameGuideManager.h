#pragma once
// The station guide of the first stages. This first version keeps whether it was set up and which
// station it points at; the guide's pointer arrives with it.
#include "engine/Component.h"
#include "tycoon/TycoonObjectType.h"

class TycoonGameGuideManager : public engine::Component {
 public:
  bool IsInitialized = false;
  bool IsGuideOn = false;
  TycoonObjectType guideType = TycoonObjectType::None;
  int guideIndex = 0;

  void Initialize() { IsInitialized = true; }
  void GuideOn(TycoonObjectType type, int index) {
    IsGuideOn = true;
    guideType = type;
    guideIndex = index;
  }
  void GuideOff() { IsGuideOn = false; }
};
