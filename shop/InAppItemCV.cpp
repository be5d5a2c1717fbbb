#include "shop/InAppItemCV.h"

#include <array>
#include <string_view>

#include "backend/BackendManager.h"
#include "backend/ChartVariableType.h"
#include "engine/CheckedPrefs.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "profile/UserManager.h"

namespace {

constexpr std::array<std::string_view, 5> kCashIds = {
    "vantrelle.quillbit.gempack1", "vantrelle.quillbit.gempack2", "vantrelle.quillbit.gempack3",
    "vantrelle.quillbit.gempack4", "vantrelle.quillbit.gempack5"};
constexpr std::array<std::string_view, 5> kCandyIds = {
    "vantrelle.quillbit.candypack1", "vantrelle.quillbit.candypack2", "vantrelle.quillbit.candypack3",
    "vantrelle.quillbit.candypack4", "vantrelle.quillbit.candypack5"};
constexpr std::array<std::string_view, 10> kPackageIds = {
    "vantrelle.quillbit.timedpromo1", "vantrelle.quillbit.starterpack",  "vantrelle.quillbit.bundle1",
    "vantrelle.quillbit.bundle2",     "vantrelle.quillbit.bundle3",      "vantrelle.quillbit.petbundle1",
    "vantrelle.quillbit.petbundle2",  "vantrelle.quillbit.xmas1",        "vantrelle.quillbit.lunarnewyear1",
    "vantrelle.quillbit.summer1"};

// Jewel packs and candy packs share one quantity column.
constexpr std::array<int, 5> kPackValues = {100, 525, 2300, 6000, 12500};
constexpr std::array<int, 10> kPackageCash = {400, 300, 1000, 10000, 100, 0, 0, 0, 0, 0};
constexpr std::array<int, 10> kPackageCandy = {0, 0, 0, 0, 200, 1000, 5000, 500, 500, 500};
constexpr std::array<int, 10> kPackageItems = {1, 1, 3, 6, 0, 0, 0, 0, 0, 0};

template <std::size_t N>
int At(const std::array<int, N>& values, int index) {
  return index >= 0 && index < static_cast<int>(N) ? values[static_cast<std::size_t>(index)] : 0;
}

template <std::size_t N>
std::string IdAt(const std::array<std::string_view, N>& ids, int index) {
  return index >= 0 && index < static_cast<int>(N) ? std::string(ids[static_cast<std::size_t>(index)]) : std::string();
}

template <std::size_t N>
int Find(const std::array<std::string_view, N>& ids, const std::string& id) {
  for (std::size_t i = 0; i < N; ++i)
    if (ids[i] == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string InAppItemCV::GetID(InAppItemType type, int product_index) {
  switch (type) {
    case InAppItemType::Cash: return IdAt(kCashIds, product_index);
    case InAppItemType::Candy: return IdAt(kCandyIds, product_index);
    case InAppItemType::Package: return IdAt(kPackageIds, product_index);
    case InAppItemType::None: break;
  }
  return "";
}

InAppItemType InAppItemCV::GetItemType(const std::string& id) {
  if (Find(kCashIds, id) >= 0) return InAppItemType::Cash;
  if (Find(kCandyIds, id) >= 0) return InAppItemType::Candy;
  if (Find(kPackageIds, id) >= 0) return InAppItemType::Package;
  return InAppItemType::None;
}

int InAppItemCV::GetItemIndex(const std::string& id) {
  for (int index : {Find(kCashIds, id), Find(kCandyIds, id), Find(kPackageIds, id)})
    if (index >= 0) return index;
  return 0;
}

int InAppItemCV::GetIDOfProductCount(InAppItemType type) {
  switch (type) {
    case InAppItemType::Cash: return static_cast<int>(kCashIds.size());
    case InAppItemType::Candy: return static_cast<int>(kCandyIds.size());
    case InAppItemType::Package: return static_cast<int>(kPackageIds.size());
    case InAppItemType::None: break;
  }
  return 0;
}

int InAppItemCV::GetCashValue(InAppItemType type, int index) {
  if (type == InAppItemType::Cash) return At(kPackValues, index);
  if (type == InAppItemType::Package) return At(kPackageCash, index);
  return 0;
}

int InAppItemCV::GetCandyValue(InAppItemType type, int index) {
  if (type == InAppItemType::Candy) return At(kPackValues, index);
  if (type == InAppItemType::Package) return At(kPackageCandy, index);
  return 0;
}

int InAppItemCV::GetItemValue(InAppItemType type, int index) {
  return type == InAppItemType::Package ? At(kPackageItems, index) : 0;
}

int InAppItemCV::StandardCashToTycoonItem(TycoonItemType type) {
  switch (type) {
    case TycoonItemType::NotBreak: return 35;
    case TycoonItemType::DoubleUpgradeCurrency: return 50;
    case TycoonItemType::ImmediatelyCreate: return 70;
    case TycoonItemType::CureAll: return 20;
    default: return 0;
  }
}

std::string InAppItemCV::DiscountString(int discountRate) {
  return "<size=500>" + std::to_string(discountRate) + "%</size>\nBonus";
}

bool InAppItemCV::IsCanOfferAlarm() {
  if (UserManager::IsReceiveAlarm()) return false;
  const engine::DateTime now = BackendManager::DateTimeNow();
  auto stamped = engine::DateTime::ParseExact(engine::Prefs::GetString("OfferAlarm"), "yyyyMMdd");
  if (!stamped) stamped = now.AddDays(-3).Date();
  if ((now - *stamped).TotalDays() < 3) return false;
  engine::Prefs::SetString("OfferAlarm", now.ToString("yyyyMMdd"));
  return true;
}

bool InAppItemCV::IsOpenValidSpecialPackageProduct() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  auto stamped = engine::DateTime::ParseExact(engine::Prefs::GetString("DailyShowSpecial1"), "yyyyMMdd");
  if (!stamped) stamped = now.AddDays(-1).Date();
  if ((now - *stamped).TotalDays() < 1) return false;
  engine::Prefs::SetString("DailyShowSpecial1", now.ToString("yyyyMMdd"));
  return true;
}

namespace {

engine::DateTime StoredDateOrNow(const char* key) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  return engine::DateTime::ParseExact(engine::Prefs::GetString(key), "yyyyMMddHHmmss").value_or(now);
}

}  // namespace

engine::DateTime InAppItemCV::GetFreeCashWaitEndDate() { return StoredDateOrNow("StoreFreeCash"); }
engine::DateTime InAppItemCV::GetFreeCandyWaitEndDate() { return StoredDateOrNow("StoreFreeCandy"); }

int InAppItemCV::PetActionCurrencyChargingPrice() {
  return BackendManager::GetVariable(ChartVariableType::ProductPrice, "charge_heart", 30);
}

void InAppItemCV::SetPetActionCurrencyChargeTime() {
  engine::CheckedPrefs::SetString("PAEnergyCooltime", BackendManager::DateTimeNow().ToString("yyyyMMddHH"));
}

int InAppItemCV::GetStoryCurrencyPackage_CurrencyCount() {
  const std::string data = engine::CheckedPrefs::GetString("purchase_data");
  if (data.empty()) return StoreCurrenyPackage_StoreCurrenyCount;
  // Anything but the recorded shape falls back to the package's own count.
  const auto json = engine::json::ParseQuietly(data);
  if (!json || !json->is_object() || !json->contains("s") || !(*json)["s"].is_string())
    return StoreCurrenyPackage_StoreCurrenyCount;
  const std::string text = (*json)["s"].get<std::string>();
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return StoreCurrenyPackage_StoreCurrenyCount;
  const std::string field = text.substr(slash + 1, text.find('/', slash + 1) - slash - 1);
  const std::size_t comma = field.find(',');
  if (comma == std::string::npos) return StoreCurrenyPackage_StoreCurrenyCount;
  const std::string count = field.substr(comma + 1, field.find(',', comma + 1) - comma - 1);
  try {
    std::size_t used = 0;
    const int value = std::stoi(count, &used);
    return used == count.size() ? value : StoreCurrenyPackage_StoreCurrenyCount;
  } catch (...) {
    return StoreCurrenyPackage_StoreCurrenyCount;
  }
}
