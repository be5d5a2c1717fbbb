#pragma once
// The static hub through which every screen reads and changes the one player profile.
//
// Sources: UserManager.cpp (load and save), UserManagerProgress.cpp (progress questions the
// profile's own rules ask), UserManagerCurrency.cpp (currencies), UserManagerConfirm.cpp (the spends
// the player confirms), UserManagerItems.cpp (boosters and shop products), UserManagerStages.cpp
// (sections and stages), UserManagerStory.cpp (quests, tutorials, furniture skins),
// UserManagerUpgrades.cpp (station upgrades), UserManagerRewards.cpp (daily reward, roulette, flags
// and counters), UserManagerMissions.cpp (mission counts and banners), UserManagerRewardSink.cpp
// (the common reward sink).
//
// Without a loaded profile every operation does nothing and every question answers 0 or false,
// except that booster counts read 3, every tutorial reads cleared and upgrade levels come from the
// developer tycoon-test object.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "house/FurnitureSkinItemType.h"
#include "profile/MissionBannerDataStruct.h"
#include "profile/RewardType.h"
#include "profile/SectionInformation.h"
#include "profile/User.h"
#include "profile/UserDataSavingType.h"
#include "shop/InAppItemType.h"
#include "story/MissionType.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/TycoonObjectType.h"

struct UserManager {
  // The loaded profile; null until `Load`.
  static std::unique_ptr<User> user;

  // Stored-setting keys of the local save.
  static constexpr std::string_view UserKey = "User1";
  static constexpr std::string_view StageKey = "User4";
  static constexpr std::string_view SkinKey = "User5";
  // Where a "User1" that failed its check, or could not be read, is kept before a new player starts.
  static constexpr std::string_view RejectedUserKey = "User1_rejected";
  static constexpr std::string_view ResetGuardKey = "ResetToTheEarlyAccessData";

  // Rebuilds `user` from "User1", "User4" and "User5"; a new player when "User1" is missing or
  // unreadable. Saves nothing.
  static void Load();
  // The whole local save: the profile, the pets and the dictionary, then what the profile builds
  // and checks from them (sections, station upgrades, story). Saves nothing itself.
  static void LoadLocalSave();
  // The JSON of one part, stored under its key; "" and nothing stored without a profile.
  static std::string GetData(UserDataSavingType type);
  // Rewrites the five save keys in one commit. The cloud copy is asked for with `IsServerBackup`.
  static void Save(bool IsServerBackup);
  static void CheckStoryIntegrity();
  // The one-time wipe of every stored setting for an app of major version 2 and later.
  static void ResetToTheEarlyAccessDatas();

  // Progress.
  static int CurStageIndex();
  static bool IsClearedTutorial(int tutorialIndex);
  static bool IsAllClearStage();

  using UseCallback = std::function<void(bool)>;

  // ---- Currencies. Adds and successful spends save locally; isUpdateUI raises the change event.
  static void AddUpgradeCurrency(int count, bool isUpdateUI);
  static void UpdateUpgradeCurrency();
  static void UseUpgradeCurrency(int count, const UseCallback& use_success, bool isUpdateUI);
  static void AddCashCurrency(int count, bool isUpdateUI);
  static void UpdateCashCurrency();
  // Asks the player first; a declined question reports nothing.
  static void UseCashCurrency(int count, UseCallback use_success, float confirmPopupZLayer, bool isUpdateUI);
  static void AddDecorationCurrency(int count, bool isUpdateUI);
  static void UpdateDecorationCurrency();
  // Asks the player first; inside a quest the spend is saved with the quest, not at once.
  static void UseDecorationCurrency(int count, UseCallback use_success, float confirmPopupZLayer, bool questMode,
                                    bool isUpdateUI);
  static void AddStoryCurrency(int count, bool isUpdateUI);
  static void UpdateStoryCurrency();
  static void UseStoryCurrency(int count, const UseCallback& use_success, bool isUpdateUI);
  static void AddRankCurrency(int count, bool isUpdateUI);
  static void UpdateRankCurrency();
  static void UseRankCurrency(int count, const UseCallback& use_success, bool isUpdateUI);
  static void AddKeyCurrency(int count, bool isUpdateUI);
  static void UpdateKeyCurrency();
  static void UseKeyCurrency(int useCount, const UseCallback& useSuccess);
  static void AddGamePlayCurrency(int count, bool overCharging);
  static void UseGamePlayCurrency(int useCount, const UseCallback& useSuccess);
  static void AddPetActionCurrency(int count, bool overCharging);
  static void UsePetActionCurrency(int useCount, const UseCallback& useSuccess);
  static void UseBothUpgradeCurrencyAndCashCurrency(int upgrade_currency_count, int cash_currency_count,
                                                    const UseCallback& use_sueecss);
  static void SetInfinityGamePlayCurrency(int second);

  // ---- Boosters and shop products.
  static void AddTycoonItem(TycoonItemType type, const std::string& purchaseType, const std::string& purchaseDescription,
                            int count);
  static void UseTycoonItem(TycoonItemType type);
  static int GetTycoonItemCount(TycoonItemType type);
  // Grants the product's contents, saves with backup and shows the reveal; effectComplete runs once
  // the reveal closes, and at once when there is nothing to show it with.
  static void AddInAppItem(InAppItemType type, int index, std::function<void()> effectComplete);
  static void RewardReceiveEffect(int cash, int candy, int item, std::function<void()> effectComplete);
  // The one sink of every reward: credits it silently or visibly and, with autoSave, saves with
  // backup; the reveal is the caller's.
  static void AddItemForRewardType(RewardType type, int amount, const std::string& rewardPointType,
                                   const std::string& rewardPointDescription, bool autoSave, bool isUpdateToUI);

  // ---- Sections (built in memory after every load) and stages.
  static std::vector<SectionInformation> sectionInformations;
  static void CreateSectionInformations();
  static void CreateSectionInformations(int targetSectionLevel);
  static void IncreaseSectionLevel();
  static int GetSectionKeyFullCount(int sectionLevel);
  static bool IsReceivedSectionReward(int sectionLevel);
  // The medals earned on the section's stages (each stage counts at most three).
  static int GetSectionMedalCount(int sectionLevel);
  // From last down to first, the first stage whose played record holds fewer than 3 medals; -1 for none.
  static int HighestStageBelowThreeMedals(int firstStageIndex, int lastStageIndex);
  static bool IsValidReceiveSectionReward();
  static void SetReceiveSectionReward(int sectionLevel);
  // A cleared stage gains a medal (never past 3); clearing the newest stage opens the next.
  static void IncreaseStageNumber(int clearedStageIndex);
  static int GetStageSubIndex(int stageIndex);
  // More records than the 240 standard stages.
  static bool IsAllClearStandardStage();
  static void ForceSettingToStage(int stage);

  // ---- Quests.
  static void ClearQuest(int quest_index);
  static bool IsClearQuest(int questNumber);
  static void SetJustBeforeClearQuestIndex(int index);
  static void UseJustBeforeClearQuestIndex();
  static int GetJustBeforeClearQuestIndex();
  static void SetDoingQuestIndexes();
  static int GetChapterOfClearQuestCount(int chapter);
  static int MyChapter();

  // ---- Station upgrades.
  static void CheckTycoonUpgradeData();
  static void TycoonUpgrade(TycoonObjectType type);
  static int GetTycoonUpgradeMinimumPrice();
  static bool IsCompleteUpgrade(TycoonGameType gameType);
  static int GetTycoonUpgradeLevel(TycoonObjectType type, bool frenzyMode);

  // ---- Tutorials and furniture skins.
  static void ClearTutorial(int tutorialIndex);
  static bool IsExistFurnitureSkin(FurnitureSkinItemType type, int index);
  static int GetCurrentEquipIndex(FurnitureSkinItemType type);
  static void AddFurnitureSkin(FurnitureSkinItemType type, int index);
  static void EquipFurnitureSkin(FurnitureSkinItemType type, int index, bool saveData);
  static int GetPurchaseFurnitureSkinCount();

  // ---- Daily reward, roulette, flags and counters.
  static bool IsOpenValidDailyReward();
  static void ReceiveDailyReward();
  static bool IsOpenValidFreeRoulette();
  static int RemainFreeRouletteTime();
  static void PlayedRoulette();
  static void SetReceivedLoginReward();
  static bool IsReceivedLoginReward();
  static void SetReceiveAlarm(bool _on);
  static bool IsReceiveAlarm();
  static void IncreasePetAdoptCount();
  static void SetReceiveRewardDoingCount(int story_currency_count);

  // ---- Missions and their banners.
  static std::deque<MissionBannerDataStruct> bannerQueue;
  static void AddDailyMissionCount(DailyMissionType type, int sum);
  // Weekly missions take no counts through the hub.
  static void AddWeeklyMissionCount(WeeklyMissionType type, int sum);
  static int GetMissionStandardCount(MissionType type, bool CheckException);
  static int GetMissionCount(MissionType type);
  static int GetMissionValue(MissionType type, int index);
  static int GetDailyMissionValue(DailyMissionType type);
  static int GetWeeklyMissionValue(WeeklyMissionType type);
  static int GetMissionStandardValue(MissionType type, int index);
  static int GetDailyMissionStandardValue(DailyMissionType type);
  static int GetWeeklyMissionStandardValue(WeeklyMissionType type);
  static bool IsClearMission(MissionType type, int index);
  static bool IsClearMission(DailyMissionType type);
  static bool IsClearMission(WeeklyMissionType type);
  static bool IsReceiveRewardMission(MissionType type, int index);
  static bool IsReceiveRewardMission(DailyMissionType type);
  static bool IsReceiveRewardMission(WeeklyMissionType type);
  static void AddMissionBannerQueue(MissionType type, int index);
  static void ShowMissionBannerEffect();
  static void CheckMissionBannerQueue();
};
