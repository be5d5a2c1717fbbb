/*
 * Maps game values to the fixed words used in analytics reports. The booster lookups index
 * parallel tables through one bounds-checked helper, while currencies use switches and ad
 * placements a short list of pairs. A lookup that finds nothing returns empty text. The views
 * point at string literals, so callers may keep them.
 */
#include "platform/AnalyticsCatalog.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

// The position is the numeric value of TycoonItemType, and the four tables must stay in step:
// index 1 is DoubleCoin here, then DoubleCoins, purchase_item_doublecoins and
// spend_item_doublecoins.
constexpr std::array<std::string_view, 7> kResourceNames = {"PreventItemDestroy", "DoubleCoin",    "InstantComplete",
                                                            "AddPets",            "AddTime",       "SpecialTreats",
                                                            "Treats"};
constexpr std::array<std::string_view, 7> kAnalyticsIds = {"Protection", "DoubleCoins",   "InstantComplete", "AddPet",
                                                           "AddTime",    "SpecialTreats", "Treats"};
constexpr std::array<std::string_view, 7> kBoughtEvents = {
    "purchase_item_protection", "purchase_item_doublecoins",   "purchase_item_instantcomplete", "purchase_item_addpet",
    "purchase_item_addtime",    "purchase_item_specialtreats", ""};
constexpr std::array<std::string_view, 7> kUsedEvents = {
    "spend_item_protection", "spend_item_doublecoins",   "spend_item_instantcomplete", "spend_item_addpet",
    "spend_item_addtime",    "spend_item_specialtreats", "spend_item_treats"};

std::string_view At(const std::array<std::string_view, 7>& names, int value) {
  // The range is tested before the cast, because -1 as a size_t would become a huge index. A value
  // of 7 also gives an empty view.
  return value >= 0 && value < 7 ? names[static_cast<std::size_t>(value)] : std::string_view();
}

}  // namespace

std::string AnalyticsCatalog::LevelCode(int stageIndex, int subIndex) {
  // The longest text fits: one letter, two ints of up to 11 characters each, the dash and the
  // terminator make 25 bytes.
  char code[32];
  // Both indexes count from zero and are printed one higher: stage 0 with sub-stage 3 gives
  // "C0001-4". Sub-stages from the third on share the letter and differ only in the last number.
  std::snprintf(code, sizeof code, "%s%04d-%d", subIndex == 0 ? "A" : subIndex == 1 ? "B" : "C", stageIndex + 1,
                subIndex + 1);
  return code;
}

std::string_view AnalyticsCatalog::BoosterResourceName(TycoonItemType type) {
  return At(kResourceNames, static_cast<int>(type));
}
std::string_view AnalyticsCatalog::BoosterAnalyticsId(int type) { return At(kAnalyticsIds, type); }
std::string_view AnalyticsCatalog::BoosterBoughtEvent(TycoonItemType type) {
  return At(kBoughtEvents, static_cast<int>(type));
}
std::string_view AnalyticsCatalog::BoosterUsedEvent(TycoonItemType type) {
  return At(kUsedEvents, static_cast<int>(type));
}

std::string_view AnalyticsCatalog::CurrencyName(CurrencyType type) {
  // The words must agree with the RewardType overload below, or one currency would be reported
  // under two names.
  switch (type) {
    case CurrencyType::Upgrade: return "gold";
    case CurrencyType::Cash: return "jewel";
    case CurrencyType::Decoration_Right: return "candy";
    default: return "";
  }
}

std::string_view AnalyticsCatalog::CurrencyName(RewardType type) {
  switch (type) {
    case RewardType::Currency_Cash: return "jewel";
    case RewardType::Currency_Upgrade: return "gold";
    case RewardType::Currency_Decoration: return "candy";
    default: return "";
  }
}

std::string_view AnalyticsCatalog::AdRewardName(std::string_view placement) {
  static constexpr std::pair<std::string_view, std::string_view> names[] = {
      {"heart", "heart"},     {"energy", "energy"},    {"store_candy", "candy"}, {"popup_gem", "jewel"},
      {"store_gem", "jewel"}, {"double_coin", "gold"}, {"retry", "revive"}};
  // The match is exact and case-sensitive, so "Heart" finds nothing.
  for (const auto& [name, reward] : names)
    if (name == placement) return reward;
  return "";
}
