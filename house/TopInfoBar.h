#pragma once
// The currency bar, made in the loading scene and kept across scenes.
//
// The figures count up when the profile raises a currency's change event. The bar's groups, energies
// and store buttons arrive with the house and lobby.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Transform;
}
class TextCounter;
class User;
#include "profile/CurrencyType.h"

class TopInfoBar : public engine::Component {
 public:
  static TopInfoBar* Instance();

  // Does nothing without a loaded profile; otherwise the bar follows the gold, jewel, candy and star
  // events of the profile loaded now (one subscription each, however often it is called) and shows
  // its values at once.
  void Initialize();
  bool initialized = false;

  // Each counts its figure from the value last shown to val in 0.5 s and remembers val.
  void OnUpdateUpgradeCurrency(int val);
  void OnUpdateCashCurrency(int val);
  void OnUpdateDecorationCurrency(int val);
  void OnUpdateStoryCurrency(int val);
  // A landing icon's bounce on the bar (gold, jewels, candy, stars).
  void Bouncing(CurrencyType type);
  // The profile's values at once, without counting; later counts start from them.
  void UpdateInformationImmediatly();

  // The figures; made by the bar itself when its template binds none.
  TextCounter* Text_UpgradeCurrency = nullptr;
  TextCounter* Text_CashCurrency = nullptr;
  TextCounter* Text_StoryCurrency = nullptr;
  TextCounter* Text_DecorationCurrency = nullptr;
  TextCounter* Text_DecorationCurrencyLeft = nullptr;
  // What each figure shows now (or is counting to).
  int upgradeValue = 0;
  int cashValue = 0;
  int storyValue = 0;
  int decorationValue = 0;
  static constexpr float CountSeconds = 0.5f;

  void Awake() override;
  void OnDestroy() override;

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
  void Unsubscribe();

  static engine::Ref<TopInfoBar> cache_;
  // The profile the bar listens to, told apart by its serial, and the listener ids.
  User* subscribedUser_ = nullptr;
  std::uint64_t subscribedSerial_ = 0;
  int listenerIds_[4] = {0, 0, 0, 0};
};
