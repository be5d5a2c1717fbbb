/*
 * Answers the tycoon game's balance questions: section layout, prices, upgrade figures, item
 * unlocks and combo rewards. Stage and section indexes count from 0, and the section functions
 * find their place by adding up SectionLevelCounts. Open stages and upgrade prices come from
 * TycoonInfoForServer once it holds anything, while amounts, times and scores are read from the
 * loaded tables. Several answers also depend on shared state, such as the player's levels, bonus
 * mode and the items in use, so the same arguments can give different results.
 */
#include "tycoon/TycoonCV.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "engine/Random.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "shop/QuillbitEventManager.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameInformation.h"

int TycoonCV::GetSectionLevelCount(int sectionLevel) {
  // An unknown section has 0 levels, so sums over sections need no range check of their own.
  if (sectionLevel < 0 || sectionLevel >= static_cast<int>(SectionLevelCounts.size())) return 0;
  return SectionLevelCounts[static_cast<std::size_t>(sectionLevel)];
}

int TycoonCV::GetSectionFullCount() {
  int sum = 0;
  for (int section = 0; section < static_cast<int>(SectionLevelCounts.size()); ++section) {
    sum += GetSectionLevelCount(section);
    // Stops at the section that holds the last stage. With 15 stages in sections of 10, 10 and 10,
    // the sum 20 is the first above 14, which gives 2 sections.
    if (sum > GetStageFullCount() - 1) return section + 1;
  }
  return static_cast<int>(SectionLevelCounts.size());
}

int TycoonCV::GetTargetSectionLevel(int stageIndex) {
  int sum = 0;
  for (int section = 0; section < static_cast<int>(SectionLevelCounts.size()); ++section) {
    sum += GetSectionLevelCount(section);
    // With sections of 10, stage 9 needs a sum of 10 and falls in section 0, while stage 10 needs
    // 11 and falls in section 1. A stage beyond all sections ends up at 0.
    if (sum >= stageIndex + 1) return section;
  }
  return 0;
}

int TycoonCV::GetMySectionOfFirstLevelIndex(int sectionLevel) {
  int first = 0;
  // Adds the sections before this one: after sections of 10 and 12 stages, section 2 starts at
  // index 22.
  for (int section = 0; section < sectionLevel && section < static_cast<int>(SectionLevelCounts.size()); ++section)
    first += GetSectionLevelCount(section);
  return first;
}

int TycoonCV::GetMySectionOfLastLevelIndex(int startStageIndex, int sectionLevel) {
  // The last section may be larger than the stages that exist. A start of 10 with 10 levels would
  // end at 19, but with 15 stages it ends at 14.
  return std::min(startStageIndex + GetSectionLevelCount(sectionLevel) - 1, GetStageFullCount() - 1);
}

int TycoonCV::GetSectionOfMedalFullCount(int sectionLevel) {
  const int first = GetMySectionOfFirstLevelIndex(sectionLevel);
  const int last = GetMySectionOfLastLevelIndex(first, sectionLevel);
  // Three medals for each stage. A section that starts past the last stage would give a negative
  // count, for example 14 - 20 + 1 = -5, and max turns that into 0.
  return 3 * std::max(0, last - first + 1);
}

EffectListItem TycoonCV::SectionClearReward(int sectionLevel) {
  // One reward: its key in the reward chart, what it gives, and the default count handed to the
  // lookup.
  struct Tier {
    const char* key;
    RewardType type;
    int count;
  };
  static constexpr Tier kTiers[] = {{"tier0", RewardType::Currency_Cash, 200},
                                    {"tier1", RewardType::Item_ImmediatelyCreate, 10},
                                    {"tier2", RewardType::Item_AddTime, 10},
                                    {"tier3", RewardType::Item_AddCustomer, 10},
                                    {"tier4", RewardType::Item_CureAll, 10},
                                    {"tier5", RewardType::Item_DoubleUpgradeCurrency, 10},
                                    {"tier6", RewardType::Item_NotBreak, 10}};
  static constexpr Tier kRepeats[] = {{"tier7_repeat0", RewardType::Currency_Cash, 200},
                                      {"tier7_repeat1", RewardType::Item_ImmediatelyCreate, 10},
                                      {"tier7_repeat2", RewardType::Item_AddTime, 10},
                                      {"tier7_repeat3", RewardType::Item_AddCustomer, 10}};
  // A negative section gets a single unit of cash and never reaches the tables, where it would be
  // a bad index.
  if (sectionLevel < 0) return EffectListItem(RewardType::Currency_Cash, 1);
  // Sections 0 to 6 have a tier each, and from 7 on the four repeats cycle: 7 takes the first, 10
  // the last and 11 the first again.
  const Tier& tier = sectionLevel < 7 ? kTiers[sectionLevel] : kRepeats[(sectionLevel - 7) % 4];
  return EffectListItem(tier.type, BackendManager::GetVariable(ChartVariableType::Reward, "section", tier.key, tier.count));
}

namespace {

std::string ItemText(const char* prefix, TycoonItemType type) {
  // The enum's number is the end of the text key, so renumbering TycoonItemType would select other
  // texts.
  return Localization::Get(prefix + std::to_string(static_cast<int>(type)));
}

int ItemPrice(const char* key, int defaultPrice) {
  const int price = BackendManager::GetVariable(ChartVariableType::ProductPrice, key, defaultPrice);
  // A price of 0 or less is returned as it is, without the discount; so is any price while there
  // is no event manager.
  if (price <= 0) return price;
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  return events ? events->ApplyPrice(QuillbitEventType::DiscountItem, price) : price;
}

}  // namespace

std::string TycoonCV::ItemName(TycoonItemType type) { return ItemText("TycoonItemName", type); }
std::string TycoonCV::ItemDescription(TycoonItemType type) { return ItemText("TycoonItemDescription", type); }
std::string TycoonCV::ItemPackName(TycoonItemType type) { return ItemText("TycoonItemPackName", type); }

int TycoonCV::ItemPrice_BrokenImmunity() { return ItemPrice("not_break", 100); }
int TycoonCV::ItemPrice_DoubleMoney() { return ItemPrice("double_coin", 150); }
int TycoonCV::ItemPrice_ImmediatelyCreate() { return ItemPrice("imm_create", 200); }
int TycoonCV::ItemPrice_AddCustomer() { return ItemPrice("add_pet", 200); }
int TycoonCV::ItemPrice_AddTime() { return ItemPrice("add_time", 200); }
int TycoonCV::ItemPrice_CureAll() { return ItemPrice("cure_all", 200); }

int TycoonCV::GetItemPrice(TycoonItemType type) {
  switch (type) {
    case TycoonItemType::NotBreak: return ItemPrice_BrokenImmunity();
    case TycoonItemType::DoubleUpgradeCurrency: return ItemPrice_DoubleMoney();
    case TycoonItemType::ImmediatelyCreate: return ItemPrice_ImmediatelyCreate();
    case TycoonItemType::AddCustomer: return ItemPrice_AddCustomer();
    case TycoonItemType::AddTime: return ItemPrice_AddTime();
    case TycoonItemType::CureAll: return ItemPrice_CureAll();
    // CureOne has no price of its own and gets 0.
    case TycoonItemType::CureOne: break;
  }
  return 0;
}

TycoonGameType TycoonCV::GetGameType(TycoonObjectType type) {
  const int value = static_cast<int>(type);
  // Each chapter's stations fill one unbroken range of enum values, so the order of
  // TycoonObjectType matters: 8 is the last of FixGame and 9 the first of CookGame.
  if (value < 0 || value > 78) return TycoonGameType::None;
  if (value <= 8) return TycoonGameType::FixGame;
  if (value <= 23) return TycoonGameType::CookGame;
  if (value <= 37) return TycoonGameType::PlantsGame;
  if (value <= 52) return TycoonGameType::DessertGame;
  if (value <= 66) return TycoonGameType::SeafoodGame;
  return TycoonGameType::GardenPartyGame;
}

int TycoonCV::GetTycoonObjectCount(TycoonGameType gameType) {
  // These counts are the widths of the ranges in GetGameType, for example 9 to 23 is 15, so a new
  // station has to be entered in both.
  switch (gameType) {
    case TycoonGameType::FixGame: return 9;
    case TycoonGameType::CookGame: return 15;
    case TycoonGameType::PlantsGame: return 14;
    case TycoonGameType::DessertGame: return 15;
    case TycoonGameType::SeafoodGame: return 14;
    case TycoonGameType::GardenPartyGame: return 12;
    case TycoonGameType::None: break;
  }
  return 0;
}

int TycoonCV::UpgradeMaxLevel(TycoonObjectType type) {
  // Enum values of the stations that stop at UpgradeMaxLevel_3. They are plain numbers, so
  // inserting a station into the enum shifts what they refer to.
  static constexpr std::array<int, 26> threeLevels = {1,  2,  4,  5,  10, 12, 14, 16, 18, 21, 23, 34, 36,
                                                      39, 41, 43, 45, 47, 50, 52, 63, 65, 70, 71, 74, 76};
  const int value = static_cast<int>(type);
  // Values outside 0 to 77 get the lower maximum without a search.
  if (value < 0 || value > 77) return UpgradeMaxLevel_3;
  return std::find(threeLevels.begin(), threeLevels.end(), value) != threeLevels.end() ? UpgradeMaxLevel_3
                                                                                       : UpgradeMaxLevel_5;
}

namespace {

bool IsOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

int TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType type) {
  const int level = UserManager::GetTycoonUpgradeLevel(type, StaticSetting::IsEnterBonusMode);
  const int value = static_cast<int>(type);
  // The first three chapters draw one picture for two of their five levels.
  const bool halved = value >= 0 && value <= 37 && UpgradeMaxLevel(type) == UpgradeMaxLevel_5;
  // Integer division pairs the levels: 2 and 3 both give picture 1.
  return halved ? level / 2 : level;
}

int TycoonCV::UpgradeUIIndex(TycoonObjectType type) {
  const int value = static_cast<int>(type);
  // No value is in two of these lists, so the order of the tests does not matter; a value in none
  // of them gives 0.
  if (IsOneOf(value, {1, 4, 10, 12, 14, 34, 36, 39, 41, 43, 63, 65, 70, 74, 76, 78})) return 3;
  if (IsOneOf(value, {5, 21, 50})) return 1;
  if (IsOneOf(value, {2, 16, 18, 23, 45, 47, 52, 71})) return 2;
  return 0;
}

float TycoonCV::GetOverTime(TycoonObjectType type) {
  switch (type) {
    case TycoonObjectType::REPAIR_woodCreator: return WoodBreakTime;
    case TycoonObjectType::COOK_meatCreator: return MeatBurnTime;
    case TycoonObjectType::COOK_potatoCreator: return PotatoBurnTime;
    case TycoonObjectType::PLANT_water_creator: return WaterpotOverTime;
    case TycoonObjectType::DESSERT_waffleCreator: return WaffleBurnTime;
    case TycoonObjectType::DESSERT_pancakeCreator: return PancakeBurnTime;
    case TycoonObjectType::SEAFOOD_drinkCreator: return DrinkOverTime;
    case TycoonObjectType::GARDENPARTY_shrimpCreator: return ShrimpBurnTime;
    case TycoonObjectType::GARDENPARTY_chickenCreator: return ChickenBurnTime;
    // A station not listed above has no over time, which reads as 0.
    default: return 0;
  }
}

namespace {

int PlayerLevel(TycoonObjectType type, int level) {
  // Any negative level stands for the player's current one, looked up separately for bonus mode
  // and normal play.
  return level <= -1 ? UserManager::GetTycoonUpgradeLevel(type, StaticSetting::IsEnterBonusMode) : level;
}

// The server's value for (type, level, kind); nothing when it holds no such key.
std::optional<int> ServerValue(TycoonObjectType type, int level, int kind) {
  // For level 2 the keys end in _2_0 and _2_1. Kind 0 is read as the upgrade price and kind 1 as
  // the opening stage.
  const std::string key = std::string(TycoonObjectTypeName(type)) + "_" + std::to_string(level) + "_" + std::to_string(kind);
  const auto found = TycoonCV::TycoonInfoForServer.find(key);
  if (found == TycoonCV::TycoonInfoForServer.end()) return std::nullopt;
  return found->second;
}

std::optional<int> TableValue(TycoonCVDataLoader::DataType table, TycoonObjectType type, int level) {
  const auto& rows = TycoonCVDataLoader::GetTycoonObjectList(table);
  const auto found = rows.find(type);
  // An absent row stays distinct from a stored 0, so each caller can choose its own fallback: 0
  // for an amount, -1 for an opening stage.
  if (found == rows.end()) return std::nullopt;
  return found->second.GetValue(level);
}

}  // namespace

int TycoonCV::ObjectCreateAmount(TycoonObjectType type, int level) {
  return TableValue(TycoonCVDataLoader::DataType::Amount, type, PlayerLevel(type, level)).value_or(0);
}

float TycoonCV::ObjectCreateTime(TycoonObjectType type, int level) {
  // With this item in use creation takes no time at any level, so the table is not consulted.
  if (TycoonGameInformation::IsUseImmediatelyCreateItem) return 0;
  return static_cast<float>(TableValue(TycoonCVDataLoader::DataType::Time, type, PlayerLevel(type, level)).value_or(0));
}

int TycoonCV::ObjectRelayUpgradeCurrencyValue(TycoonObjectType type, int level) {
  const int gold = TableValue(TycoonCVDataLoader::DataType::Score, type, PlayerLevel(type, level)).value_or(0);
  // Doubled at the source, so sums built from this value, such as SheetScore's, double as well.
  return TycoonGameInformation::IsUseDoubleMoneyItem ? gold * 2 : gold;
}

int TycoonCV::GetTycoonObjectOpenStage(TycoonObjectType type, int targetLevel) {
  // Once any server data is held it is the only source: a missing key gives -1 and does not fall
  // back to the table.
  if (!TycoonInfoForServer.empty()) {
    const auto value = ServerValue(type, targetLevel, 1);
    return value && *value >= 0 ? *value - 1 : -1;
  }
  // As for the server's values: a stage number below 0 opens nothing earlier than -1 does.
  const auto value = TableValue(TycoonCVDataLoader::DataType::OpenLevel, type, targetLevel);
  // Turns a 1-based stage number into an index: 12 becomes 11, and 0 becomes -1 like a missing
  // row.
  return value && *value >= 0 ? *value - 1 : -1;
}

int TycoonCV::TycoonUpgradePrice(TycoonObjectType type, int level) {
  // The server's data again rules out the table, and a missing or negative price counts as 0.
  // Unlike the amount and time lookups, level is used as given, so -1 does not mean the player's
  // level.
  if (!TycoonInfoForServer.empty()) {
    const auto value = ServerValue(type, level, 0);
    return value && *value >= 0 ? *value : 0;
  }
  return TableValue(TycoonCVDataLoader::DataType::Price, type, level).value_or(0);
}

int TycoonCV::TycoonUpgradePriceToCash(int basePrice) {
  // With no user loaded the whole price counts as missing.
  const int gold = UserManager::user ? UserManager::user->upgradeCurrency : 0;
  // Worked in float, so 45 missing gold is 4.5 and rounds to 4.
  const int cash = Utilities::RoundToInt(UpgradeGoldToCashRate * static_cast<float>(basePrice - gold));
  // A small shortfall still costs something: 4 missing gold is 0.4, which rounds to 0 and is
  // raised to 1.
  return cash == 0 ? 1 : cash;
}

bool TycoonCV::IsValidUseItem(TycoonItemType type) {
  const int stage = UserManager::CurStageIndex();
  // Either the item's tutorial or enough progress opens it, so a player past that stage has it
  // even without the tutorial. The limits differ in kind: stage > 16 first holds at index 17,
  // while >= penaltyPopupShowStageIndex includes that index itself.
  switch (type) {
    case TycoonItemType::NotBreak: return UserManager::IsClearedTutorial(29) || stage > 16;
    case TycoonItemType::DoubleUpgradeCurrency: return UserManager::IsClearedTutorial(31) || stage > 10;
    case TycoonItemType::ImmediatelyCreate: return UserManager::IsClearedTutorial(12) || stage > 8;
    case TycoonItemType::AddCustomer: return UserManager::IsClearedTutorial(17) || stage >= penaltyPopupShowStageIndex;
    case TycoonItemType::AddTime: return UserManager::IsClearedTutorial(18) || stage >= penaltyPopupShowStageIndex;
    case TycoonItemType::CureAll:
    case TycoonItemType::CureOne: return UserManager::IsClearedTutorial(30) || stage > 17;
  }
  return false;
}

int TycoonCV::GameSceneIndex() { return GameSceneIndex(StaticSetting::EnteredGameType); }

int TycoonCV::GameSceneIndex(TycoonGameType type) {
  // The indexes jump from 6 to 9, so they cannot be worked out from the chapter's position.
  switch (type) {
    case TycoonGameType::FixGame: return 4;
    case TycoonGameType::CookGame: return 5;
    case TycoonGameType::PlantsGame: return 6;
    case TycoonGameType::DessertGame: return 9;
    case TycoonGameType::SeafoodGame: return 10;
    case TycoonGameType::GardenPartyGame: return 11;
    case TycoonGameType::None: break;
  }
  return 0;
}

float TycoonCV::GameTypeOfFrenzyPitch() {
  switch (StaticSetting::EnteredGameType) {
    case TycoonGameType::FixGame: return 1.25f;
    case TycoonGameType::CookGame:
    case TycoonGameType::PlantsGame:
    case TycoonGameType::DessertGame:
    case TycoonGameType::SeafoodGame:
    case TycoonGameType::GardenPartyGame: return 1.2f;
    case TycoonGameType::None: break;
  }
  return 0;
}

// Combos 2, 3 and 4 pay 5, 10 and 15 gold; lower and higher ones pay nothing.
int TycoonCV::ComboToGold(int combo) { return combo >= 2 && combo <= 4 ? 5 * combo - 5 : 0; }

engine::Color TycoonCV::GetComboFontColor(engine::Color minColor, engine::Color maxColor, int combo) {
  // Combo 10 is halfway between the colours, and from 20 on the clamp holds the result at
  // maxColor.
  const float t = std::clamp(static_cast<float>(combo) / 20.0f, 0.0f, 1.0f);
  return engine::Color(minColor.r + (maxColor.r - minColor.r) * t, minColor.g + (maxColor.g - minColor.g) * t,
                       minColor.b + (maxColor.b - minColor.b) * t, minColor.a + (maxColor.a - minColor.a) * t);
}

float TycoonCV::GardenPartyGameChickenGarnish1CreatedTime() {
  return TycoonGameInformation::IsUseImmediatelyCreateItem ? 0.0f : 4.0f;
}

int TycoonCV::GetChickenGarnishLevel(int stageIndex) {
  int level = 0;
  for (std::size_t i = 1; i < GardenPartyGame_ChickenAppearStageNumber.size(); ++i) {
    // The table holds ascending 1-based stage numbers, and entry 0 is skipped because level 0
    // needs no threshold. If entries 1 and 2 were 20 and 30, index 18 would give level 0 and index
    // 19 level 1.
    if (stageIndex < GardenPartyGame_ChickenAppearStageNumber[i] - 1) break;
    ++level;
  }
  return level;
}

int TycoonCV::GetLevelOfChickenRandomGarnishCount(int chicken_level) {
  // The level picks a row of the rate table, so anything but 0 to 4 is turned away before
  // indexing.
  if (chicken_level < 0 || chicken_level > 4) return 0;
  const float r = engine::Random::Value();
  float sum = 0;
  for (int j = 0; j < 5; ++j) {
    // A weighted draw: the first running sum to reach r decides. With rates 0.5, 0.3 and 0.2 and r
    // = 0.6, the sums are 0.5 and 0.8, so the count is 2.
    sum += GardenPartyGame_ChickenRandomGarnishCountRate[chicken_level][j];
    if (sum >= r) return j + 1;
  }
  // Reached when a row's rates add up to less than r.
  return 0;
}
