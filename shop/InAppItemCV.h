#pragma once
// The catalogue of products bought with real money: ids and contents, the pets of the pet bundles,
// and the store's fixed values.
//
// This version holds the products and their contents and the notification offer's gate; the store
// pages and the other offer gates arrive with the store.
#include <string>

#include "engine/DateTime.h"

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

  // When the store's free jewels and free candy can next be taken: the plain stored dates
  // "StoreFreeCash" and "StoreFreeCandy" (yyyyMMddHHmmss); a missing or unreadable date is now.
  static engine::DateTime GetFreeCashWaitEndDate();
  static engine::DateTime GetFreeCandyWaitEndDate();

  // Jewels for filling pet-action energy to the maximum (server-tunable "charge_heart").
  static int PetActionCurrencyChargingPrice();
  // Stamps the rewarded video's pet-action energy cool-down: server time as "yyyyMMddHH" under the
  // checked setting "PAEnergyCooltime".
  static void SetPetActionCurrencyChargeTime();

  // Stars in the star package: from the checked setting "purchase_data" ({"s": "a/b,N,..."} gives
  // N), else StoreCurrenyPackage_StoreCurrenyCount.
  static int GetStoryCurrencyPackage_CurrencyCount();
};
