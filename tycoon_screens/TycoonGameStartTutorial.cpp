// The start screen's guided tutorials: the first upgrade, the first use of three boosters, the medal
// replay hint and the treasure box's key hint.
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "profile/UserManager.h"
#include "story/QuillbitTutorialManager.h"
#include "story/QuillbitTutorialTargetInformation.h"
#include "tycoon/TycoonObjectType.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonGameStart_MedalProgress.h"
#include "tycoon_screens/TycoonItemSettingUI.h"
#include "tycoon_screens/TycoonStart_Treasurebox.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

// Every tutorial of this screen plays in front of it at this depth.
constexpr float kTutorialLayer = -1200;

using Target = QuillbitTutorialTargetInformation;

}  // namespace

// Returns true only when the tutorial was actually started. Below stage index 3 it also changes
// the layout: the upgrade button is hidden and the start button moves to x 0.
bool TycoonGameStart::PlayUpgradeTutorial() {
  if (UserManager::CurStageIndex() < 3) {
    if (Tf_UpgradeBtn) Tf_UpgradeBtn->gameObject()->SetActive(false);
    if (Tf_GameStartBtn) Tf_GameStartBtn->SetLocalPosition({0, 0, -2});
    return false;
  }
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay || !UserManager::user) return false;
  const auto& upgrades = UserManager::user->TycoonUpgradeInfo;
  if (upgrades.empty()) return false;
  // One upgrade above level 0 shows the player has already used the feature, so the tutorial is
  // skipped.
  for (const auto& upgrade : upgrades)
    if (upgrade.level > 0) return false;
  // The steps depend on their order: GameUpgradeTuto opens the upgrade screen that TutoUpgrade1
  // and TutoUpgrade2 then look for. The handlers are given as text, so renaming one of those
  // methods means changing its string too.
  std::vector<Target> targets;
  targets.emplace_back(Tf_UpgradeBtn ? Tf_UpgradeBtn->position() : engine::Vec3{}, this, "GameUpgradeTuto", 0.0f);
  targets.emplace_back(1, this, "TutoUpgrade1", 0.0f);
  targets.emplace_back(2, this, "TutoUpgrade2", 0.0f);
  overlay->PlayTutorial(kTutorialLayer, 3, std::move(targets), {}, {}, false);
  return true;
}

void TycoonGameStart::PlayItemTutorial() {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay) return;
  int tutorial = 0;
  TycoonItemType booster{};
  TycoonItemSettingUI* slot = nullptr;
  const char* handler = "";
  // Each case sets four values that belong together, and the slot must agree with the one
  // TutoItemUse picks for the same booster. The cases are zero-based stage indexes, one below
  // TycoonItemSettingUI::UnlockStageNumber: index 9 goes with stage number 10, 11 with 12 and 17
  // with 18.
  switch (UserManager::CurStageIndex()) {
    case 9:
      tutorial = 12, booster = TycoonItemType::ImmediatelyCreate, slot = Item2, handler = "TutoItemUseImmCreate";
      break;
    case 11:
      tutorial = 37, booster = TycoonItemType::DoubleUpgradeCurrency, slot = Item1, handler = "TutoItemUseDoubleCoin";
      break;
    case 17:
      tutorial = 29, booster = TycoonItemType::NotBreak, slot = Item0, handler = "TutoItemUseNotBroken";
      break;
    default:
      return;
  }
  // Tested before the grant below, so a player who has cleared the tutorial gets no further free
  // booster.
  if (UserManager::IsClearedTutorial(tutorial)) return;
  // Granted on every opening while the tutorial is not cleared.
  UserManager::AddTycoonItem(booster, "reward", "tutorial", 1);
  // Comes after the grant because Set reads the item count to choose between the owned and the
  // not-enough display. It also leaves IsUse false, so the tutorial's tap equips the booster.
  if (slot) slot->Set(true);
  std::vector<Target> targets;
  targets.emplace_back(slot ? slot->transform()->position() : engine::Vec3{}, this, handler, 0.0f);
  overlay->PlayTutorial(kTutorialLayer, tutorial, std::move(targets), {}, {}, false);
}

void TycoonGameStart::LevelReplayTutorial() {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay || UserManager::IsClearedTutorial(19)) return;
  std::vector<Target> targets;
  // This hint only points at the medals: with a null receiver there is no method to run on the
  // step.
  targets.emplace_back(medalProgress ? medalProgress->transform()->position() : engine::Vec3{}, nullptr, "", 0.0f);
  // The last argument is true only when the overlay's CurrentPlayedIndex is 49; the other
  // tutorials here pass false.
  overlay->PlayTutorial(kTutorialLayer, 19, std::move(targets), {}, {}, overlay->CurrentPlayedIndex == 49);
}

// Chooses between two tutorials by the key count. With needKeyCounts at 3, a player with 2 keys
// gets tutorial 11 with one step, and a player with 3 gets tutorial 16 with two.
void TycoonGameStart::PlayKeyTutorial(int needKeyCounts) {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay) return;
  const engine::Vec3 at = TresureboxPopup && TresureboxPopup->Go_FindKeyBtnText
                              ? TresureboxPopup->Go_FindKeyBtnText->transform()->position()
                              : engine::Vec3{};
  std::vector<Target> targets;
  targets.emplace_back(at, TresureboxPopup, "Process", 0.0f);
  // A missing user counts as 0 keys, which leads to tutorial 11 for any positive need.
  const int keys = UserManager::user ? UserManager::user->keyCurrency : 0;
  if (keys < needKeyCounts) {
    overlay->PlayTutorial(kTutorialLayer, 11, std::move(targets), {}, {}, false);
    return;
  }
  // The same spot and handler are added again, so tutorial 16 has two steps on the one button.
  targets.emplace_back(at, TresureboxPopup, "Process", 0.0f);
  overlay->PlayTutorial(kTutorialLayer, 16, std::move(targets), {}, {}, false);
}

void TycoonGameStart::GameUpgradeTuto() { OpenGameUpgrade(true); }

// The upgrade screen is looked up at the moment of the step, not kept from the earlier one; if
// none is found the step does nothing.
void TycoonGameStart::TutoUpgrade1() {
  if (TycoonUpgradeUI* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>())
    upgrade->TutorialUpgrade(TycoonObjectType::COOK_meatCreator);
}

void TycoonGameStart::TutoUpgrade2() {
  if (TycoonUpgradeUI* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>())
    upgrade->TutorialUpgrade(TycoonObjectType::COOK_meat_bowl_place);
}

void TycoonGameStart::TutoUpgradeExit() {
  if (TycoonUpgradeUI* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>()) upgrade->Exit();
}

// Tutorial steps name a handler without arguments, so each booster needs its own small method that
// fixes the type.
void TycoonGameStart::TutoItemUseNotBroken() { TutoItemUse(TycoonItemType::NotBreak); }
void TycoonGameStart::TutoItemUseDoubleCoin() { TutoItemUse(TycoonItemType::DoubleUpgradeCurrency); }
void TycoonGameStart::TutoItemUseImmCreate() { TutoItemUse(TycoonItemType::ImmediatelyCreate); }

// Goes through the slot's own Touch, so the tutorial has the same effect as a real tap, including
// the sound and the session flag. A booster without a slot here is ignored.
void TycoonGameStart::TutoItemUse(TycoonItemType type) {
  TycoonItemSettingUI* slot = type == TycoonItemType::NotBreak               ? Item0
                              : type == TycoonItemType::DoubleUpgradeCurrency ? Item1
                              : type == TycoonItemType::ImmediatelyCreate     ? Item2
                                                                              : nullptr;
  if (slot) slot->Touch();
}
