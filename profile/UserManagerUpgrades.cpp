// Station upgrades: one record per opened station, levels from 0 to the station's top level.
#include <algorithm>
#include <array>

#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "story/AchievementManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonTest.h"

namespace {

using T = TycoonObjectType;

// Stations that run at their top level in a bonus stage.
constexpr std::array<TycoonObjectType, 19> kFrenzyStations = {
    T::REPAIR_woodCreator,     T::REPAIR_basket,          T::COOK_meatCreator,
    T::COOK_potatoCreator,     T::COOK_meat_bowl_place,   T::COOK_potato_bowl_place,
    T::COOK_oven,              T::PLANT_water_creator,    T::DESSERT_waffleCreator,
    T::DESSERT_pancakeCreator, T::DESSERT_waffle_bowl_place, T::DESSERT_pancake_bowl_place,
    T::DESSERT_coffeeCreator,  T::SEAFOOD_riceCreator,    T::GARDENPARTY_shrimpCreator,
    T::GARDENPARTY_shrimp_bowl_place, T::GARDENPARTY_chickenCreator, T::GARDENPARTY_drinkCreator,
    T::GARDENPARTY_cakeCreator};

// Levels start at 0, so the top is one less than UpgradeMaxLevel: a station with 5 levels runs
// from 0 to 4, and 4 is no longer below the top.
bool BelowTop(const TycoonUpgradeInformation& info) { return info.level < TycoonCV::UpgradeMaxLevel(info.type) - 1; }

}  // namespace

// Adds a level 0 record for each station whose opening stage has been reached. It depends on
// CurStageIndex, so the stage list must be up to date first. Existing records keep their levels,
// and a call that adds nothing does not save.
void UserManager::CheckTycoonUpgradeData() {
  if (!user) return;
  auto& records = user->TycoonUpgradeInfo;
  bool appended = false;
  for (int t = 0; t < TycoonCV::TycoonObjectTypeCount; ++t) {
    const auto type = static_cast<TycoonObjectType>(t);
    if (CurStageIndex() < TycoonCV::GetTycoonObjectOpenStage(type, 0)) continue;
    const bool held = std::any_of(records.begin(), records.end(),
                                  [&](const TycoonUpgradeInformation& info) { return info.type == type; });
    if (held) continue;
    records.emplace_back(TycoonCV::GetGameType(type), type, 0);
    appended = true;
  }
  if (appended) Save(false);
}

// Raises the level by one and takes no payment itself. A station without a record or already at
// its top is left alone, with no save and no achievement check.
void UserManager::TycoonUpgrade(TycoonObjectType type) {
  if (!user) return;
  auto& records = user->TycoonUpgradeInfo;
  const auto found = std::find_if(records.begin(), records.end(), [&](const TycoonUpgradeInformation& info) {
    return info.type == type && BelowTop(info);
  });
  if (found == records.end()) return;
  ++found->level;
  Save(false);
  if (AchievementManager* achievements = AchievementManager::Instance())
    achievements->CheckTycoonUpgrade({TycoonCV::GetGameType(type)});
}

// Returns the starting value 9999999 when no record can be upgraded, which reads as a price out of
// reach; without a profile the result is 0.
int UserManager::GetTycoonUpgradeMinimumPrice() {
  if (!user) return 0;
  int lowest = 9999999;
  for (const TycoonUpgradeInformation& info : user->TycoonUpgradeInfo)
    if (BelowTop(info)) lowest = std::min(lowest, TycoonCV::TycoonUpgradePrice(info.type, info.level));
  return lowest;
}

bool UserManager::IsCompleteUpgrade(TycoonGameType gameType) {
  if (!user) return false;
  int records = 0;
  for (const TycoonUpgradeInformation& info : user->TycoonUpgradeInfo) {
    if (TycoonCV::GetGameType(info.type) != gameType) continue;
    if (BelowTop(info)) return false;
    ++records;
  }
  // Records exist only for opened stations, so having them all at the top is not enough: the count
  // must also cover the game's stations. The test above 0 keeps a game without records from
  // passing.
  return records > 0 && records >= TycoonCV::GetTycoonObjectCount(gameType);
}

// The sources are asked in a fixed order: the bonus stage first, which needs no profile, then the
// case without a profile, then live ops, and last the player's own record.
int UserManager::GetTycoonUpgradeLevel(TycoonObjectType type, bool frenzyMode) {
  if (frenzyMode && std::find(kFrenzyStations.begin(), kFrenzyStations.end(), type) != kFrenzyStations.end())
    return TycoonCV::UpgradeMaxLevel(type) - 1;
  if (!user) {
#ifdef QUILLBIT_DEV_TOOLS
    if (const TycoonTest* test = TycoonTest::Instance()) return test->GetLevel(type);
#endif
    return 0;
  }
  // In a live ops stage the levels come from the stage data, so the player's own upgrades have no
  // effect there.
  if (StaticSetting::IsEnterLiveOpsToGame)
    return TycoonStageDataLoader::GetToolUpgradeLevel(type, StaticSetting::EnteredStageIndex,
                                                      StaticSetting::EnteredStageSubIndex);
  for (const TycoonUpgradeInformation& info : user->TycoonUpgradeInfo)
    if (info.type == type) return info.level;
  // A station that is not opened yet has no record and counts as level 0.
  return 0;
}
