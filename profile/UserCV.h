#pragma once
// The player-side balance: energies, the treat dispenser, the video-reward ladders, the roulette,
// the daily reward board, missions, furniture skin prices and the quests that unlock skins, and the
// once-a-day gates kept in stored settings. Values that pass through `BackendManager::GetVariable`
// are read once, on first use.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "profile/CurrencyType.h"
#include "house/FurnitureSkinItemType.h"
#include "profile/AdvertiseReward.h"
#include "profile/DailyRewardItemType.h"
#include "profile/MissionRewardType.h"
#include "profile/PriceInfo.h"
#include "profile/RewardType.h"
#include "profile/RouletteItemInfo.h"
#include "story/MissionType.h"

class User;

struct UserCV {
  static constexpr int EnergyBaseValue = 5;
  static constexpr int EnergyAdvertiseChargingCount = 1;
  static constexpr int GamePlayCurrencyChargeWaitSecond = 1800;
  static constexpr int PetActionCurrencyBaseValue = 4;
  static constexpr int PetActionCurrencyChargeWaitSecond = 1800;
  static constexpr std::array<int, 6> TreatDispenserCounts = {5, 8, 11, 14, 17, 20};
  static constexpr std::array<int, 6> TreatDispenserLevelUpPrices = {0, 200, 400, 600, 800, 1000};
  static constexpr int TreatDispenserChargingCount = 5;
  static constexpr int TreatDispenserChargeWaitSecond = TreatDispenserChargingCount * 1800;
  static constexpr int DispenserDelaySecond = 3600;
  static constexpr int AutoTreatTime = 900;
  static constexpr int ShowAdvertiseAlertStage = 5;
  static constexpr int ShowAdRewardRenewTimerValue = 7200;
  static constexpr int NextShowValidAdDelay = 60;
  static constexpr int FirstLoginRewardCount_Cash = 50;
  static constexpr int RouletteReward_PetIndex = 21;
  static constexpr int RouletteRewardPlayCount = 50;
  static constexpr int RouletteWaitSeconds = 7200;
  static constexpr std::array<int, 4> GetDailyAccumulateValue = {4, 10, 20, 40};
  static constexpr std::array<DailyMissionType, 3> TycoonAllClear_RemovedDailyMissions = {
      DailyMissionType::GamePlay, DailyMissionType::UseItem, DailyMissionType::FiveCombo};
  static constexpr std::array<WeeklyMissionType, 2> TycoonAllClear_RemovedWeeklyMissions = {
      WeeklyMissionType::GamePlay, WeeklyMissionType::UseItem};
  static constexpr int GetReplacementCandyCount = 800;
  static constexpr int GetDoingJewelCount = 10;

  // Energy and dispenser.
  static int GetMaxGamePlayCurrencyRange() { return EnergyBaseValue; }
  static int GetMaxPetActionCurrencyRange() { return PetActionCurrencyBaseValue; }
  // The level is clamped to 0..5.
  static int GetMaxTreatDispenserCountRange(int level);
  static int GetTreatDispenserLevelUpPrice(int level);
  static int EnergyChargePrice();
  // "FreeDispenser" and "AutoTreat" (plain settings, "yyyyMMddHHmmss"); now when absent.
  static engine::DateTime GetDispenserWaitEndDate();
  static void SetDispenserWaitEndDate();
  static engine::DateTime GetAutoTreatEndDate();
  static void SetAutoTreatEndDate();

  // Video rewards.
  static constexpr int AdvertiseRewardListItemCount = 7;
  static constexpr int AdRewardInfoLength = 3;
  // The seven tiers of a ladder; nothing outside 0..2.
  static std::optional<std::vector<AdvertiseReward>> AdvertiseRewardList(int listIndex);
  static RewardType AdRewardListLastRewardType(int listIndex);
  // Once-a-day gate on "_AccessAd".
  static bool IsValidAccessAd();
  static void SetValidAccessAd();

  // Prices and quests.
  static int GetTimeSkipPrice(int remainSecond);
  static bool VaildToPlayQuest(const User& user);

  // Furniture skins.
  static PriceInfo GetFurnitureSkinPrice(FurnitureSkinItemType type, int index);
  static FurnitureSkinItemType FurnitreSkinItemTypeOfQuestNumber(int questNumber);
  static int QuestNumberOfFurnitreSkinItemType(FurnitureSkinItemType type);
  // The text of "UI_fSkinName_{type:D2}{index + 1:D2}".
  static std::string FurnitureSkinName(FurnitureSkinItemType type, int index);
  // New-skin badges on "fSkinAlert_{type:D2}{index + 1:D2}".
  static bool IsExistNewSkin(FurnitureSkinItemType type, int index);
  static void SetAlertNewSkin(FurnitureSkinItemType type, int index);
  static void SetConfirmNewSkin(FurnitureSkinItemType type, int index);

  // Rewards.
  static DailyRewardItemType GetDailyRewardType(int boardNumber, int day);
  static std::array<RouletteItemInfo, 6> GetRouletteItemInfo();
  static std::string RewardIconSkinName(RewardType type, int amount);
  // Where a reward's flight lands: its icon in the currency bar, else a point off the lower right.
  static engine::Vec3 RewardEffectTargetPosition(RewardType type);
  static engine::Vec3 RewardEffectTargetPosition(CurrencyType type);
  static int CaptureRewardCount();
  // Once-a-day gate on "_CaptureReward".
  static bool IsReceiveValidCaptureReward();
  static void GetCaptureReward();

  // Missions.
  static bool IsClear_DailyMission(DailyMissionType type, int count);
  static int GetStandardCountOfDailyMission(DailyMissionType type);
  static MissionRewardType GetDailyMissionReward(DailyMissionType mission);
  static MissionRewardType GetDailyAccumulateReward(int accumulateCount);
  static bool IsClear_WeeklyMission(WeeklyMissionType type, int count);
  static int GetStandardCountOfWeeklyMission(WeeklyMissionType type);
  static MissionRewardType GetWeeklyMissionReward(WeeklyMissionType mission);
  static MissionRewardType GetMissionReward(MissionType type, int index);
  static MissionQuickStartType GetMissionQuickStartType(MissionType type, int index);
  // The text of "UIMission_{Daily|Weekly}_{index}".
  static std::string GetMissionName(MissionType type, int index);
};
