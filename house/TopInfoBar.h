#pragma once
// The currency bar, made hidden in the loading scene and kept across scenes: energy with its refill
// countdown, pet-action energy with its gauge, gold, jewels, candy at two places and stars. Each
// screen opens the set it wants; the bar lays it out in a fixed order, moves with the screen's depth,
// counts its figures when the profile changes, and keeps a history of states so that a closing
// screen gives the previous one back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "house/InfoBarType.h"
#include "house/StoreBtn.h"
#include "profile/CurrencyType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class ProgressBar;
}
}  // namespace engine
class EnergyTimer;
class InfinityGamePlayCurrencyTimer;
class PetActionEnergyTimer;
class TextCounter;
class User;

class TopInfoBar : public engine::Component {
 public:
  static constexpr float CountSeconds = 0.5f;
  static constexpr float SlotWidth = 360;
  // Left to right, whatever order a screen lists its set in.
  static constexpr std::array<CurrencyType, 7> DisplayOrder{
      CurrencyType::GamePlay, CurrencyType::PetAction,       CurrencyType::Upgrade,         CurrencyType::Cash,
      CurrencyType::Decoration_Left, CurrencyType::Story, CurrencyType::Decoration_Right};
  static const std::vector<CurrencyType>& DefaultTypes();

  static TopInfoBar* Instance();

  // Energy.
  engine::GameObject* Go_GamePlayCurrency = nullptr;
  engine::TextMesh* Text_GamePlayCurrency = nullptr;
  InfinityGamePlayCurrencyTimer* InfinityTimer = nullptr;
  engine::Transform* Tf_GamePlayCurrencyIcon = nullptr;
  StoreBtn StoreBtn_GamePlayCurrency;
  // Pet-action energy.
  engine::GameObject* Go_PetActionCurrency = nullptr;
  engine::TextMesh* Text_PetActionCurrency = nullptr;
  engine::TextMesh* Text_PetActionCurrencyTimer = nullptr;
  engine::ui::ProgressBar* PgBar_PetActionCurrency = nullptr;
  engine::Transform* Tf_PetActionCurrencyIcon = nullptr;
  // Gold.
  engine::GameObject* Go_UpgradeCurrency = nullptr;
  TextCounter* Text_UpgradeCurrency = nullptr;
  engine::Transform* Tf_UpgradeCurrencyIcon = nullptr;
  // Jewels.
  engine::GameObject* Go_CashCurrency = nullptr;
  TextCounter* Text_CashCurrency = nullptr;
  engine::Transform* Tf_CashCurrencyIcon = nullptr;
  StoreBtn StoreBtn_CashCurrency;
  // Candy at the left place.
  engine::GameObject* Go_DecorationCurrencyLeft = nullptr;
  TextCounter* Text_DecorationCurrencyLeft = nullptr;
  engine::Transform* Tf_DecorationCurrencyIconLeft = nullptr;
  StoreBtn StoreBtn_DecorationCurrencyLeft;
  // Stars.
  engine::GameObject* Go_StoryCurrency = nullptr;
  TextCounter* Text_StoryCurrency = nullptr;
  engine::Transform* Tf_StoryCurrencyIcon = nullptr;
  // Candy at the right place.
  engine::GameObject* Go_DecorationCurrency = nullptr;
  TextCounter* Text_DecorationCurrency = nullptr;
  engine::Transform* Tf_DecorationCurrencyIcon = nullptr;
  StoreBtn StoreBtn_DecorationCurrencyRight;

  // Badges: free jewels or free candy wait in the store.
  std::vector<engine::GameObject*> Go_AdvertiseAlerts;

  // What each figure shows now: the start of its next count.
  int PastUpgradeCurrency = 0;
  int PastCashCurrency = 0;
  int PastStoryCurrency = 0;
  int PastDecorationCurrency = 0;
  // Newest last.
  std::vector<InfoBarType> pastInfoBarType;
  bool initialized = false;

  void Awake() override;
  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

  // Nothing without a loaded profile; otherwise the bar follows the profile's four currency events
  // and the two energy timers (once each, however often it is called) and shows its values at once.
  void Initialize();
  // The profile's values at once, without counting; later counts start from them.
  void UpdateInformationImmediatly();

  // Each counts its figure from the value shown to val in 0.5 s and remembers val.
  void OnUpdateUpgradeCurrency(int val);
  void OnUpdateCashCurrency(int val);
  void OnUpdateDecorationCurrency(int val);
  void OnUpdateStoryCurrency(int val);
  // The energy timers' ticks; the values shown are read from the profile.
  void OnUpdateGamePlayCurrency(int updatedCount, int remainSeconds);
  void OnUpdatePetActionCurrency(int updatedCount, int remainSeconds);

  // Shows exactly `types` in the display order; records the state first unless the flag is set.
  void Open(const std::vector<CurrencyType>& types, bool do_not_save_changeLog_justChange);
  void OpenDefault();
  // Records a state without changing the bar.
  void SavePastType(const std::vector<CurrencyType>& curTypes);
  // With two or more states, opens the one before the last at its depth and drops the last.
  void ShowPastType();
  // Every widget keeps its x and y and takes the world z.
  void SetLayer(float zValue);
  // The world z of the jewel widget.
  float GetLayer() const;
  // Hides every widget and forgets the history.
  void Close();
  // The types shown now, in display order.
  std::vector<CurrencyType> ShownTypes() const;

  // A landing icon's bounce (gold, jewels, candy, stars).
  void Bouncing(CurrencyType type);
  // Jewels, energy, left candy, right candy; then the badges follow.
  void SetActivationStoreBtn(bool state);
  // A new infinite-energy period began.
  void SetInfinityTimer();

  // The badges: one check at a time, counting down to the first free currency.
  void SetAlert();
  void HideAlert(bool state);
  void SetAdvertiseAlertsActive(bool state);

  // The current screen's name for the store's analytics.
  std::string AnalyticsSceneName() const;

  // The store buttons.
  void InApp();
  void InApp_Candy_Left();
  void InApp_Candy_Right();
  void InApp_Candy();
  void BuyGamePlayCurrency();

  engine::GameObject* Widget(CurrencyType type) const;

 private:
  void BuildWidgets();
  void Show(CurrencyType type, int slot);
  void Hide(CurrencyType type);
  float WidgetZ(CurrencyType type) const;
  void AttachProfile();
  void DetachProfile();
  void AttachTimers();
  engine::Routine AlertCheck(int remainSeconds);

  static engine::Ref<TopInfoBar> cache_;
  std::array<bool, 7> shown_{};
  // The profile the bar listens to, told apart by its serial, and the listener ids.
  User* subscribedUser_ = nullptr;
  std::uint64_t subscribedSerial_ = 0;
  int listenerIds_[4] = {0, 0, 0, 0};
  // The timers the bar listens to.
  engine::Ref<EnergyTimer> energyTimer_;
  engine::Ref<PetActionEnergyTimer> petActionTimer_;
  int energyListener_ = 0;
  int petActionListener_ = 0;
};
