#include "tycoon_screens/TycoonUpgradeUI.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"
#include "house/TopInfoBar.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Tycoon/TycoonUpgradeUI",
                [] { return PopupTemplates::Bare<TycoonUpgradeUI>("TycoonUpgradeUI"); });
}  // namespace

const engine::HandlerTable& TycoonUpgradeUI::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonUpgradeUI>({{"Exit", &TycoonUpgradeUI::Exit}});
  return table;
}

void TycoonUpgradeUI::Initialize(TycoonGameType type, std::function<void()> _DieCallback, bool start,
                                 bool _OpenTutorial) {
  gameType = type;
  DieCallback = std::move(_DieCallback);
  startPopup = start;
  openTutorial = _OpenTutorial;
  IsOpen = true;
  // A reused screen keeps its one entry.
  if (++initializeCount == 1)
    if (BackButtonManager* back = BackButtonManager::Instance()) back->Add(this, "Exit");
}

void TycoonUpgradeUI::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  IsOpen = false;
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->ShowPastType();
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  if (auto callback = std::move(DieCallback)) {
    DieCallback = nullptr;
    callback();
  }
  engine::Destroy(gameObject());
}

void TycoonUpgradeUI::TutorialUpgrade(TycoonObjectType type) { tutorialUpgrades.push_back(type); }
