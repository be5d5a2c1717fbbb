#pragma once
// The one player profile: currencies, energies and their charge times, boosters, played stages,
// story, tutorial and section progress, station upgrades, furniture skins, the daily reward, the
// video-reward ladder, the roulette, the treat dispenser, the infinite-energy buff, live-ops and
// missions. `UserManager::user` holds the loaded one. Every change saves the whole local save.
//
// Sources: User.cpp (record, currencies, skins, quest lists), UserSaveForm.cpp (the saved JSON),
// UserTimedRules.cpp (regeneration, dispenser, buff, ladder).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "house/FurnitureSkin.h"
#include "shop/LiveOpsUserData.h"
#include "story/AutoStartedQuest.h"
#include "story/VolatilityMission.h"
#include "tycoon/StageInfo.h"
#include "tycoon_screens/TycoonUpgradeInformation.h"

class User {
 public:
  using UseCallback = std::function<void(bool)>;

  // A new player.
  User();
  // A stored profile: the "User1" object and the "list" arrays of "User4" and "User5".
  User(const engine::Json& profile, const engine::Json& stageList, const engine::Json& skinList);
  User(const User&) = delete;
  inline static std::uint64_t lastSerial_ = 0;
  User& operator=(const User&) = delete;

  // The saved forms: the "User1" object, and the {"list": [...]} objects of "User4" and "User5".
  std::string ProfileJson() const;
  std::string StageJson() const;
  std::string SkinJson() const;

  // ---- Plain currencies: add, re-announce, spend. Counts are used as they come.
  void AddUpgradeCurrency(int count, bool isUpdateUI);
  void UpdateUpgradeCurrency();
  void UseUpgradeCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI);
  void AddCashCurrency(int count, bool isUpdateUI);
  void UpdateCashCurrency();
  void UseCashCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI);
  void AddDecorationCurrency(int count, bool isUpdateUI);
  void UpdateDecorationCurrency();
  void UseDecorationCurrency(int useCount, const UseCallback& use_success, bool save, bool isUpdateUI);
  void AddStoryCurrency(int count, bool isUpdateUI);
  void UpdateStoryCurrency();
  void UseStoryCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI);
  void AddRankCurrency(int count, bool isUpdateUI);
  void UpdateRankCurrency();
  void UseRankCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI);
  void AddKeyCurrency(int count, bool isUpdateUI);
  void UpdateKeyCurrency();
  void UseKeyCurrency(int useCount, const UseCallback& use_success);
  void UseBothUpgradeCurrencyAndCashCurrency(int upgrade_currency_count, int cash_currency_count,
                                             const UseCallback& use_success);

  // ---- Energies, dispenser, buff and ladder on the clock.
  void AddGamePlayCurrency(int count, bool overCharging);
  void UseGamePlayCurrency(int count, const UseCallback& useSuccess);
  void AddPetActionCurrency(int count, bool overCharging);
  void UsePetActionCurrency(int count, const UseCallback& useSuccess);
  void UpdateGamePlayCurrencyValues();
  void UpdatePetActionCurrencyValues();
  void UpdateTreatDispenserValues();
  void SetInfinityGamePlayCurrency(int second);
  int RemainTime_InfinityGamePlayCurrency() const;
  bool IsInfinityGameplayCurrency() const;
  void SetCheckAdvertiseListSystem(bool save);
  bool IsValidOpenAdvertiseListSystem() const;

  // ---- Furniture skins.
  void AddFurnitureSkin(FurnitureSkinItemType type, int index);
  void EquipFurnitureSkin(FurnitureSkinItemType type, int index, bool saveData);

  // ---- Quest lists.
  void CheckDoingQuestIntegrity();
  std::vector<int>& GetNextQuestIndexes();
  void CheckStoryIntegrity();

  // Fields, in the design's order.
  std::vector<StageInfo> PlayedStageInfo;
  int sectionLevel = 0;
  std::vector<int> ClearedTutorialList;
  std::vector<int> DoingQuestIndexes;
  int JustBeforeClearQuestIndex = -1;
  std::vector<int> NextQuestIndexes;
  std::optional<AutoStartedQuest> autoStartQuest;
  std::vector<int> ClearedQuestList;
  std::vector<TycoonUpgradeInformation> TycoonUpgradeInfo;
  std::vector<int> ReceivedSectionRewardIndexes;
  std::vector<FurnitureSkin> FurnitureSkins;
  int upgradeCurrency = 0;
  int cashCurrency = 0;
  int rankCurrency = 0;
  int decorationCurrency = 0;
  int storyCurrency = 0;
  int keyCurrency = 0;
  int gamePlayCurrency = 0;
  int petActionCurrency = 0;
  engine::DateTime gamePlayCurrencyLastChargingTime;
  engine::DateTime petActionCurrencyLastChargingTime;
  engine::DateTime dailyRewardLastReceiveTime;
  int dispenserLevel = 0;
  int dispenserTreatCount = 0;
  engine::DateTime treatDispenserLastChargingTime;
  int item_NotBreak_count = 0;
  int item_DoubleUpgradeCurrency_count = 0;
  int item_ImmediatelyCreate_count = 0;
  int item_CureOne_count = 0;
  int item_CureAll_count = 0;
  int item_AddTime_count = 0;
  int item_AddCustomer_count = 0;

  // Tells one loaded profile from the next, even at a reused address (the bar's subscriptions).
  const std::uint64_t serial = ++lastSerial_;

  engine::Event<int> OnUpdateUpgradeCurrency;
  engine::Event<int> OnUpdateCashCurrency;
  engine::Event<int> OnUpdateDecorationCurrency;
  engine::Event<int> OnUpdateStoryCurrency;
  engine::Event<int> OnUpdateKeyCurrency;
  engine::Event<int> OnUpdateRankCurrency;
  engine::Event<int, int> OnGamePlayCurrencyTimerUpdate;   // (energy, seconds to the next point)
  engine::Event<int, int> OnPetActionCurrencyTimerUpdate;  // (value, seconds to the next point)
  engine::Event<int> OnTreatDispenserTimerUpdate;          // seconds to the next batch
  engine::Event<> OnUseGamePlayCurrency;
  engine::Event<> OnUsePetAtionCurrency;
  engine::Event<int> OnInfinityGamePlayCurrencyTimerUpdate;  // raised by the buff timer, not here

  int PurchasedToSpecial1 = 0;
  int PurchasedToSpecial2 = 0;
  int ReceiveRewardCount = 0;
  int ReceiveRewardDoingCount = 0;
  int DailyRewardBoardNumber = 0;
  int DailyRewardDoingDay = 0;
  int AdvertiseLevel = 0;
  int AdvertiseListIndex = 0;
  engine::DateTime AdvertiseResetTime;
  LiveOpsUserData liveOpsData;
  engine::DateTime InfinityGPCurrencyStartDate;
  int InfinityGPCurrencySeconds = 0;
  engine::DateTime rouletteLastPlayedTime;
  int roulettePlayCount = 0;
  bool ReceivedPreOrderProduct = false;
  int PetAdoptCount = 0;
  VolatilityMission volatilityMission;

  // One regenerating value (energy or pet-action energy) and its constants.
  struct Regeneration;

 private:
  void Tick(const Regeneration& rule);
  void Add(const Regeneration& rule, int count, bool overCharging);
  void Use(const Regeneration& rule, int count, const UseCallback& useSuccess);
};
