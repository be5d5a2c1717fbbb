#pragma once
// The names the analytics dashboards are built on, shared by every sender: the level code, the
// boosters' names, the currency words and the ad placements' reward names.
#include <string>
#include <string_view>

#include "profile/CurrencyType.h"
#include "profile/RewardType.h"
#include "tycoon/TycoonItemType.h"

struct AnalyticsCatalog {
  // "A0012-1": the sub-stage letter (A, B, C for any later one), the stage number in at least four
  // digits, the sub-stage number.
  static std::string LevelCode(int stageIndex, int subIndex);

  // A booster's word as the currency of its resource events ("PreventItemDestroy" ...).
  static std::string_view BoosterResourceName(TycoonItemType type);
  // "Protection" ... for 0 to 6; "" for any other value.
  static std::string_view BoosterAnalyticsId(int type);
  // "purchase_item_protection" ...; "" for Treats, which is never bought.
  static std::string_view BoosterBoughtEvent(TycoonItemType type);
  // "spend_item_protection" ...
  static std::string_view BoosterUsedEvent(TycoonItemType type);

  // "gold", "jewel", "candy"; "" for every other currency.
  static std::string_view CurrencyName(CurrencyType type);
  // "jewel", "gold", "candy" for the three currencies; "" for rewards that send no currency event.
  static std::string_view CurrencyName(RewardType type);

  // "heart", "energy", "candy", "jewel", "gold", "revive"; "" for placements without one.
  static std::string_view AdRewardName(std::string_view placement);
};
