#pragma once
// Tycoon balance: fixed constants, the arithmetic of sections over the standard stages, boosters,
// per-station values by upgrade level from the five shipped tables, the chapter scenes, combos,
// chicken garnishes, and the orders with their gold.
//
// A level of -1 or below stands for the player's own level of the station in the entered mode
// (UserManager::GetTycoonUpgradeLevel).
#include <array>
#include <map>
#include <string>

#include "engine/Color.h"
#include "shell/EffectListItem.h"
#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/TycoonObjectType.h"

struct TycoonCV {
  // ---- Constants, in declared order.
  // Below these stage indexes the cooking and dessert bowls set themselves on the serving places.
  static constexpr int FoodBowlAutoSettingStageIndex = 20;
  static constexpr int DessertBowlAutoSettingStageIndex = 140;
  static constexpr int GuideMaxStage = 10;
  // Pausing and the result's video bonus start at stage index (value - 1).
  static constexpr int ValidPauseBtnStage = 4;
  static constexpr int ShowAdvertiseStage = 4;
  static constexpr int ClearCashValue = 10;        // jewels for a sub-stage C
  static constexpr int ClearDecorationValue = 10;  // candy for a sub-stage B
  static constexpr int TreasureBoxRewardValue = 50;
  // Stages per section, in section order; the first twelve cover the 240 standard stages.
  static constexpr std::array<int, 16> SectionLevelCounts = {20, 20, 20, 20, 20, 20, 20, 20,
                                                             20, 20, 20, 20, 20, 20, 20, 20};
  static constexpr int penaltyPopupShowStageIndex = 5;
  // The paint mixer takes two colours from stage index (value - 1) on.
  static constexpr int PaintMixOpenStage = 54;
  static constexpr int ItemSellingCount = 3;
  static constexpr int CureAllItemOverwhelmingTime = 10;
  static constexpr int RetryPrice = 50;
  static constexpr float Retry_ProgressDecreaseSpeedRate = 0.3f;
  static constexpr int RetryTime = 30;
  static constexpr float ReceiverWaitBarCurePercent = 0.3f;
  static constexpr float likeModeLimitAnimationPercent = 0.6f;
  static constexpr float likeModeFailPercent = 0.5f;
  static constexpr float rawMaterialItemFailPercent = 0.8f;
  static constexpr int TimeLimitEffectStartTime = 10;
  static constexpr int CustomerLimitEffectStartCount = 1;
  static constexpr float circleProgressBarEndEffectStartPercent = 0.2f;
  static constexpr int ChickenGarnishPieceOfAddedTime = 1;
  // Seconds after which a finished item on these creators burns or overflows.
  static constexpr float WoodBreakTime = 18;
  static constexpr float MeatBurnTime = 18;
  static constexpr float PotatoBurnTime = 18;
  static constexpr float WaterpotOverTime = 10;
  static constexpr float WaffleBurnTime = 12;
  static constexpr float PancakeBurnTime = 12;
  static constexpr float DrinkOverTime = 10;
  static constexpr float ShrimpBurnTime = 18;
  static constexpr float ChickenBurnTime = 18;
  static constexpr int RecommandedUpgradeCheckSheetRange = 3;
  static constexpr float UpgradeGoldToCashRate = 0.1f;
  static constexpr int MaxCombo = 5;
  static constexpr float ComboWaitTime = 4.0f;
  static constexpr int NoWaitAppearPet_ComboCount = 5;
  // Server-given prices and opening stages under "{type name}_{level}_{kind}" (kind 0 price, 1 the
  // 1-based opening stage). While it holds anything the shipped tables are not consulted for them.
  static inline std::map<std::string, int> TycoonInfoForServer;
  static constexpr int UpgradeMaxLevel_3 = 3;
  static constexpr int UpgradeMaxLevel_5 = 5;
  static constexpr int TycoonObjectTypeCount = 79;
  // Row = chicken garnish level, column j = the chance of j + 1 garnishes.
  static constexpr float GardenPartyGame_ChickenRandomGarnishCountRate[5][5] = {{1, 0, 0, 0, 0},
                                                                                {0.4f, 0.6f, 0, 0, 0},
                                                                                {0.2f, 0.3f, 0.5f, 0, 0},
                                                                                {0.1f, 0.2f, 0.3f, 0.4f, 0},
                                                                                {0.1f, 0.15f, 0.2f, 0.25f, 0.3f}};
  // 1-based stage numbers from which the chicken dish offers each garnish level.
  static constexpr std::array<int, 5> GardenPartyGame_ChickenAppearStageNumber = {161, 165, 172, 179, 225};

  // ---- Stages and sections.
  static int GetStageFullCount() { return 240; }
  // 0 outside the table.
  static int GetSectionLevelCount(int sectionLevel);
  // The number of sections that hold the standard stages.
  static int GetSectionFullCount();
  // The section holding a stage; 0 beyond the table.
  static int GetTargetSectionLevel(int stageIndex);
  static int GetMySectionOfFirstLevelIndex(int sectionLevel);
  // start + the section's stage count - 1, at most the last standard stage.
  static int GetMySectionOfLastLevelIndex(int startStageIndex, int sectionLevel);
  // Three medals per stage of the section.
  static int GetSectionOfMedalFullCount(int sectionLevel);
  // The reward for every medal of a section; the tiers repeat in fours from section 7.
  static EffectListItem SectionClearReward(int sectionLevel);

  // ---- Boosters.
  static std::string ItemName(TycoonItemType type);
  static std::string ItemDescription(TycoonItemType type);
  static std::string ItemPackName(TycoonItemType type);
  // Jewel prices of one purchase, after the running item discount.
  static int ItemPrice_BrokenImmunity();
  static int ItemPrice_DoubleMoney();
  static int ItemPrice_ImmediatelyCreate();
  static int ItemPrice_AddCustomer();
  static int ItemPrice_AddTime();
  static int ItemPrice_CureAll();
  // 0 for CureOne, which is not sold.
  static int GetItemPrice(TycoonItemType type);
  // Whether a booster is open to the player: its tutorial is cleared or the current stage has
  // passed its threshold.
  static bool IsValidUseItem(TycoonItemType type);

  // ---- Stations.
  // None outside 0 to 78.
  static TycoonGameType GetGameType(TycoonObjectType type);
  // Upgradable stations of a chapter; 0 for None.
  static int GetTycoonObjectCount(TycoonGameType gameType);
  // Levels run from 0 to this - 1.
  static int UpgradeMaxLevel(TycoonObjectType type);
  // The picture level of the player's station: halved for the five-level stations of chapters 1 to 3.
  static int UpgradeItemSpriteIndex(TycoonObjectType type);
  // What the upgrade row shows: 0 gold per delivery, 1 time, 2 amount, 3 time and amount.
  static int UpgradeUIIndex(TycoonObjectType type);
  // Seconds after which a creator's finished item burns or overflows; 0 for every other station.
  static float GetOverTime(TycoonObjectType type);
  // The Amount table's value; 0 when the table does not name the station.
  static int ObjectCreateAmount(TycoonObjectType type, int level);
  // The Time table's value; 0 under the instant booster.
  static float ObjectCreateTime(TycoonObjectType type, int level);
  // Gold per delivery that used the station (the Score table), doubled under the double-gold booster.
  static int ObjectRelayUpgradeCurrencyValue(TycoonObjectType type, int level);
  // The 0-based stage index from which the station (level 0) or that level is available; -1 when no
  // table names it.
  static int GetTycoonObjectOpenStage(TycoonObjectType type, int targetLevel);
  // Gold price of the upgrade from level to level + 1; 0 when no table names it.
  static int TycoonUpgradePrice(TycoonObjectType type, int level);
  // Jewels in place of the gold the player lacks for basePrice; at least 1.
  static int TycoonUpgradePriceToCash(int basePrice);

  // ---- The running stage.
  // Build index of the entered chapter's scene; 0 for no chapter.
  static int GameSceneIndex();
  static int GameSceneIndex(TycoonGameType type);
  // Music pitch of a bonus stage of the entered chapter; 0 for no chapter.
  static float GameTypeOfFrenzyPitch();
  // Extra gold of a delivery at combo 2 to 4.
  static int ComboToGold(int combo);
  static engine::Color GetComboFontColor(engine::Color minColor, engine::Color maxColor, int combo);
  // Seconds the chicken chopping board takes; 0 under the instant booster.
  static float GardenPartyGameChickenGarnish1CreatedTime();
  // How many garnishes the chicken dish offers at a stage (0 to 4).
  static int GetChickenGarnishLevel(int stageIndex);
  // A drawn number of garnishes for that level; 0 outside 0 to 4.
  static int GetLevelOfChickenRandomGarnishCount(int chicken_level);

  // ---- Orders (itemNumber 0-based: the stage file's number - 1).
  static TycoonGameQuestionData GetQuestionData(TycoonGameType gameType, int stageIndex, int stageSubIndex,
                                                int itemNumber);
  // A chicken order with garnish 1 only, for the chicken upgrade tutorial.
  static TycoonGameQuestionData GetGardenpartyChickenUpgradeTutoData();
  static TycoonCompleteItemType GetCompleteItemType(TycoonGameType gameType, int itemNumber);
  // Gold for delivering the item, before combo gold.
  static int GetObjectGoldValue(TycoonCompleteItemType type, const std::string& data);
  // Customers a continue brings back to a score or delivery stage (the count of what is still
  // missing; at least 3).
  static int RetryCustomerCount(TycoonGameMode mode, TycoonGameType type, int stageIndex, int stageSubIndex,
                                int remainCount);
  // Gold per delivery of one part of a basket, bowl, pot or dish at the player's level; 0 for an
  // index other than 0 to 2.
  static int GetGoldToRepairGameBasket(int index);
  static int GetGoldToFoodGameBowl(bool isMeat, int index);
  static int GetGoldToFlowerMainMaterial(int index);
  static int GetGoldToDessertGameBowl(bool isWaffle, int index);
  static int GetGoldToManiDishMaterial(int index);
};
