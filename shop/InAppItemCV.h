#pragma once
// The catalogue of products bought with real money: ids and contents, the pets of the pet bundles,
// and the store's fixed values.
#include <string>
#include <vector>

#include "engine/DateTime.h"

#include "shop/InAppItemListInfo.h"
#include "shop/InAppItemType.h"
#include "tycoon/TycoonItemType.h"

struct InAppItemCV {
  static constexpr int Special1ShowSecond = 28800;
  static constexpr int StoreCurrenyPackage_StoreCurrenyCount = 5;
  static constexpr int FreeCashVal = 10;
  static constexpr int FreeCandyVal = 10;
  static constexpr int StoreFreeBtnDelaySecond = 10800;
  static constexpr int Package5_PetIndex = 2;
  static constexpr int Package6_PetIndex = 15;
  static constexpr int Package7_PetIndex = 28;
  static constexpr int Package8_PetIndex = 31;
  static constexpr int Package9_PetIndex = 38;

  // "" for a pair outside the catalogue.
  static std::string GetID(InAppItemType type, int product_index);
  // Exact match; None and 0 for an unknown id.
  static InAppItemType GetItemType(const std::string& id);
  static int GetItemIndex(const std::string& id);
  static int GetIDOfProductCount(InAppItemType type);
  static bool IsDefaultItem(InAppItemType type) { return type == InAppItemType::Cash || type == InAppItemType::Candy; }

  // Contents; 0 for any pair that carries none.
  static int GetCashValue(InAppItemType type, int index);
  static int GetCandyValue(InAppItemType type, int index);
  // The count of each of the four package boosters.
  static int GetItemValue(InAppItemType type, int index);
  static int StandardCashToTycoonItem(TycoonItemType type);
  static std::string DiscountString(int discountRate);

  // Whether the notification offer may show: never while notifications are on, else once every three
  // days by the plain stored date "OfferAlarm" (yyyyMMdd). A true answer stamps today.
  static bool IsCanOfferAlarm();
  // Whether the lobby's special offers may show today: once a whole day has passed since the plain
  // stored date "DailyShowSpecial1" (yyyyMMdd; missing counts as yesterday). A true answer stamps
  // today.
  static bool IsOpenValidSpecialPackageProduct();
  // The star package popup: once every 12 hours by "DailyShowStoryPackage" (yyyyMMddHH). A true
  // answer stamps the current hour.
  static bool IsOpenValidStarPackage_12Hour();
  // Whether 12 hours have passed since the last pet-action energy video; stamps nothing.
  static bool IsOpenValidPetActionCurrencyCharge_12Hour();
  // True while the date under that plain key (yyyyMMddHHmmss; missing is now) lies ahead.
  static bool IsExposureSpecialPopup(const std::string& special_popup_time_key);

  // The store's pages, each a new list in display order. The short pages open with a package picked
  // by what the player already has; the full pages drop what can be bought only once.
  static std::vector<InAppItemListInfo> Simple_Cash_List();
  static std::vector<InAppItemListInfo> Detail_Cash_List();
  static std::vector<InAppItemListInfo> Simple_Candy_List();
  static std::vector<InAppItemListInfo> Detail_Candy_List();
  // The starter pack until it is bought, then bundle1 (also without a profile).
  static int GetSimpleListToPackageIndex_CashShop();
  // The first pet bundle whose pet is not owned yet, else bundle3.
  static int GetSimpleListToPackageIndex_CandyShop();

  // When the store's free jewels and free candy can next be taken: the plain stored dates
  // "StoreFreeCash" and "StoreFreeCandy" (yyyyMMddHHmmss); a missing or unreadable date is now.
  static engine::DateTime GetFreeCashWaitEndDate();
  static engine::DateTime GetFreeCandyWaitEndDate();
  // The next free video of that currency waits StoreFreeBtnDelaySecond from now.
  static void SetFreeCashWaitEndDate();
  static void SetFreeCandyWaitEndDate();

  // Jewels for filling pet-action energy to the maximum (server-tunable "charge_heart").
  static int PetActionCurrencyChargingPrice();
  // Stamps the rewarded video's pet-action energy cool-down: server time as "yyyyMMddHH" under the
  // plain setting "PAEnergyCooltime".
  static void SetPetActionCurrencyChargeTime();

  // Stars in the star package: from the checked setting "purchase_data" ({"s": "a/b,N,..."} gives
  // N), else StoreCurrenyPackage_StoreCurrenyCount; a value of any other shape is logged and gives
  // the default too.
  static int GetStoryCurrencyPackage_CurrencyCount();
};
