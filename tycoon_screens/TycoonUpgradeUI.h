#pragma once
// The station upgrade screen. This first version is what the factory uses: a plain component (not
// a counted popup) that takes "Exit" on the back key and, when it closes, gives the currency bar
// its earlier layout back and calls its close callback; the upgrades arrive with the progression
// screens.
#include <functional>

#include "engine/Component.h"
#include <vector>

#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"

class TycoonUpgradeUI : public engine::Component {
 public:
  TycoonGameType gameType = TycoonGameType::None;
  std::function<void()> DieCallback;
  bool startPopup = false;
  bool openTutorial = false;
  int initializeCount = 0;
  // The screen is open: from Initialize until it closes.
  bool IsOpen = false;

  void Initialize(TycoonGameType gameType, std::function<void()> _DieCallback, bool startPopup, bool _OpenTutorial);
  void Exit();
  // The tutorial's purchase of one level of a station; this first version records the stations asked
  // for, in order.
  void TutorialUpgrade(TycoonObjectType type);
  std::vector<TycoonObjectType> tutorialUpgrades;
  const engine::HandlerTable& Handlers() const override;
};
