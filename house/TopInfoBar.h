#pragma once
// The currency bar, made in the loading scene and kept across scenes.
//
// First version: what the profile calls. The bar's groups, counting and layouts arrive with the
// house and lobby.
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Transform;
}
#include "profile/CurrencyType.h"

class TopInfoBar : public engine::Component {
 public:
  static TopInfoBar* Instance();

  // Does nothing without a loaded profile; otherwise the bar follows the profile (first version:
  // it only notes that it was started).
  void Initialize();
  bool initialized = false;

  // Sets the currency texts to the profile's values at once, without counting (first version: it
  // notes the call; the bar's texts arrive with the currency bar).
  void UpdateInformationImmediatly();
  int immediateUpdates = 0;

  // Restarts the infinite-energy countdown display.
  void SetInfinityTimer();
  int infinityTimerStarts = 0;

  // The bar's icons; currency flights land on their world positions.
  engine::Transform* Tf_UpgradeCurrencyIcon = nullptr;
  engine::Transform* Tf_CashCurrencyIcon = nullptr;
  engine::Transform* Tf_StoryCurrencyIcon = nullptr;
  engine::Transform* Tf_GamePlayCurrencyIcon = nullptr;
  engine::Transform* Tf_DecorationCurrencyIcon = nullptr;
  engine::Transform* Tf_DecorationCurrencyIconLeft = nullptr;
  engine::Transform* Tf_PetActionCurrencyIcon = nullptr;

  // Layouts: the currencies shown and the depth of the bar. Popups record their layout when they
  // open and give the earlier one back when they close.
  using Layout = std::pair<std::vector<CurrencyType>, float>;
  // Unless the flag is set, records (types, current z) first; then shows the listed currencies.
  void Open(const std::vector<CurrencyType>& types, bool do_not_save_changeLog_justChange);
  // Records (types, current z) without showing anything.
  void SavePastType(const std::vector<CurrencyType>& curTypes);
  // With two or more records, re-opens the second-to-last one at its z and drops the last.
  void ShowPastType();
  // Moves every currency group to world z.
  void SetLayer(float zValue);
  void SetActivationStoreBtn(bool state);
  // Hides every currency group and forgets the layouts.
  void Close();

  std::vector<CurrencyType> shownTypes;
  std::vector<Layout> history;
  float layerZ = 0;
  bool storeButtonsActive = true;

 private:
  static engine::Ref<TopInfoBar> cache_;
};
