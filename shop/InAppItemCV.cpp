/*
 * Holds the shop's product tables and answers from them what a product contains, which products a
 * page shows and when a timed offer may appear. A product is a family plus a position in that
 * family's id array, and the value tables are read by the same position. The timed checks compare
 * the backend's clock with dates kept as text in the settings, so the format that writes a key
 * must match the one that reads it. Some of those checks write their date as they answer, while
 * others leave that to a separate setter.
 */
#include "shop/InAppItemCV.h"

#include <array>
#include <optional>
#include <string_view>

#include "backend/BackendManager.h"
#include "backend/ChartVariableType.h"
#include "engine/CheckedPrefs.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"

namespace {

// The position in each id array is the product index used by the value tables and the page lists.
// Moving or inserting an id changes what the ids behind it grant.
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
// These three tables run parallel to kPackageIds and need an entry for each package. Index 4, for
// example, holds 100 cash, 200 candy and no boosters, while index 3 holds 10000 cash and 6 of each
// booster.
constexpr std::array<int, 10> kPackageCash = {400, 300, 1000, 10000, 100, 0, 0, 0, 0, 0};
constexpr std::array<int, 10> kPackageCandy = {0, 0, 0, 0, 200, 1000, 5000, 500, 500, 500};
constexpr std::array<int, 10> kPackageItems = {1, 1, 3, 6, 0, 0, 0, 0, 0, 0};

template <std::size_t N>
int At(const std::array<int, N>& values, int index) {
  // The lower bound matters too: the page lists use index -1 for the free video slot, which must
  // give 0 and not read before the array.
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
  // -1 and not 0, as 0 is the first product of a family.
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
  // An id sits in one family at most, so at most one search gives 0 or more: "candypack3" at the
  // end of a candy id gives -1, 2, -1 and so 2.
  for (int index : {Find(kCashIds, id), Find(kCandyIds, id), Find(kPackageIds, id)})
    if (index >= 0) return index;
  // The same answer as for the first product of a family, so only GetItemType tells an unknown id
  // apart.
  return 0;
}

// Taken from the id arrays, so a loop up to this count reaches each id of the family without a
// number to keep in step.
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
  // One number stands for all the boosters of a package: 3 at index 2 means three of each.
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

namespace {

// The stored date under `key` in `format`, or now moved back by `defaultAgo` when none can be read.
engine::DateTime StoredOr(const char* key, const char* format, engine::TimeSpan defaultAgo) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  return engine::DateTime::ParseExact(engine::Prefs::GetString(key), format).value_or(now - defaultAgo);
}

// A once-a-period gate: true when `period` has passed since the stored stamp (which, being cut to
// its day or hour, counts from that day's midnight or that hour's start), and then stamps now.
bool PeriodGate(const char* key, const char* format, engine::TimeSpan period) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  const engine::DateTime stamped = StoredOr(key, format, period);
  // The default is cut to the stamp's own precision, as a stored value would be.
  const engine::DateTime since = engine::DateTime::ParseExact(stamped.ToString(format), format).value_or(stamped);
  // A stamp written on Monday at 18:00 with a day format reads back as Monday 00:00, so a
  // three-day gate opens on Thursday at 00:00, after two days and six hours.
  if (now - since < period) return false;
  // A true answer uses up the period, so a caller should ask only when it is ready to show the
  // offer; a second call right after gives false.
  engine::Prefs::SetString(key, now.ToString(format));
  return true;
}

}  // namespace

bool InAppItemCV::IsCanOfferAlarm() {
  // Checked before the gate so that a player with notifications on does not use up the three days.
  if (UserManager::IsReceiveAlarm()) return false;
  return PeriodGate("OfferAlarm", "yyyyMMdd", engine::TimeSpan::FromDays(3));
}

bool InAppItemCV::IsOpenValidSpecialPackageProduct() {
  return PeriodGate("DailyShowSpecial1", "yyyyMMdd", engine::TimeSpan::FromDays(1));
}

bool InAppItemCV::IsOpenValidStarPackage_12Hour() {
  return PeriodGate("DailyShowStoryPackage", "yyyyMMddHH", engine::TimeSpan::FromHours(12));
}

bool InAppItemCV::IsOpenValidPetActionCurrencyCharge_12Hour() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  // Only reads the stamp, so it can be asked repeatedly; SetPetActionCurrencyChargeTime writes it.
  // As the stamp is cut to its hour, one made at 10:40 counts from 10:00 and the wait ends at
  // 22:00.
  return now - StoredOr("PAEnergyCooltime", "yyyyMMddHH", engine::TimeSpan::FromHours(12)) >=
         engine::TimeSpan::FromHours(12);
}

bool InAppItemCV::IsExposureSpecialPopup(const std::string& special_popup_time_key) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  const engine::DateTime end =
      engine::DateTime::ParseExact(engine::Prefs::GetString(special_popup_time_key), "yyyyMMddHHmmss").value_or(now);
  return (end - now).TotalSeconds() > 0;
}

int InAppItemCV::GetSimpleListToPackageIndex_CashShop() {
  if (!UserManager::user) return 2;
  return UserManager::user->PurchasedToSpecial2 <= 0 ? 1 : 2;
}

int InAppItemCV::GetSimpleListToPackageIndex_CandyShop() {
  // The numbers returned are package indices, not pet indices: 5 and 6 are the two pet bundles,
  // offered in that order, and 4 is the bundle left when both pets are owned.
  if (!PetManager::IsExist(Package5_PetIndex)) return 5;
  if (!PetManager::IsExist(Package6_PetIndex)) return 6;
  return 4;
}

namespace {

using Slots = std::vector<InAppItemListInfo>;
constexpr InAppItemType kCash = InAppItemType::Cash;
constexpr InAppItemType kCandy = InAppItemType::Candy;
constexpr InAppItemType kPackage = InAppItemType::Package;

}  // namespace

std::vector<InAppItemListInfo> InAppItemCV::Simple_Cash_List() {
  // The short page leaves out pack 4, which only the full page lists. The closing None slot is the
  // way to that page.
  return {{kPackage, GetSimpleListToPackageIndex_CashShop()}, {kCash, -1}, {kCash, 2}, {kCash, 0}, {kCash, 3},
          {kCash, 1}, {InAppItemType::None, 0}};
}

std::vector<InAppItemListInfo> InAppItemCV::Detail_Cash_List() {
  Slots slots;
  // Without a profile the starter pack is left out, which agrees with the short page falling back
  // to package 2. Packages 2 and 3 follow in either case.
  if (UserManager::user && UserManager::user->PurchasedToSpecial2 <= 0) slots.push_back({kPackage, 1});
  for (InAppItemListInfo slot : Slots{{kPackage, 2}, {kPackage, 3}, {kCash, -1}, {kCash, 2}, {kCash, 0}, {kCash, 3},
                                      {kCash, 1}, {kCash, 4}})
    slots.push_back(slot);
  return slots;
}

std::vector<InAppItemListInfo> InAppItemCV::Simple_Candy_List() {
  return {{kPackage, GetSimpleListToPackageIndex_CandyShop()}, {kCandy, -1}, {kCandy, 2}, {kCandy, 0}, {kCandy, 3},
          {kCandy, 1}, {InAppItemType::None, 0}};
}

std::vector<InAppItemListInfo> InAppItemCV::Detail_Candy_List() {
  Slots slots{{kPackage, 4}};
  // Each pet is checked by itself, so both bundles can appear here, whereas the short page shows
  // one package at a time.
  if (!PetManager::IsExist(Package5_PetIndex)) slots.push_back({kPackage, 5});
  if (!PetManager::IsExist(Package6_PetIndex)) slots.push_back({kPackage, 6});
  for (InAppItemListInfo slot : Slots{{kCandy, -1}, {kCandy, 2}, {kCandy, 0}, {kCandy, 3}, {kCandy, 1}, {kCandy, 4}})
    slots.push_back(slot);
  return slots;
}

namespace {

engine::DateTime StoredDateOrNow(const char* key) {
  // A zero span makes the fallback now itself, so a reward with no readable date counts as ready
  // at once.
  return StoredOr(key, "yyyyMMddHHmmss", engine::TimeSpan{});
}

void StampWaitEnd(const char* key) {
  // What is stored is the end of the wait, not its start: with a delay of 10800 seconds, a video
  // taken at 14:00:00 stores 17:00:00.
  const engine::DateTime end = BackendManager::DateTimeNow().AddSeconds(InAppItemCV::StoreFreeBtnDelaySecond);
  engine::Prefs::SetString(key, end.ToString("yyyyMMddHHmmss"));
}

}  // namespace

engine::DateTime InAppItemCV::GetFreeCashWaitEndDate() { return StoredDateOrNow("StoreFreeCash"); }
engine::DateTime InAppItemCV::GetFreeCandyWaitEndDate() { return StoredDateOrNow("StoreFreeCandy"); }
void InAppItemCV::SetFreeCashWaitEndDate() { StampWaitEnd("StoreFreeCash"); }
void InAppItemCV::SetFreeCandyWaitEndDate() { StampWaitEnd("StoreFreeCandy"); }

int InAppItemCV::PetActionCurrencyChargingPrice() {
  return BackendManager::GetVariable(ChartVariableType::ProductPrice, "charge_heart", 30);
}

void InAppItemCV::SetPetActionCurrencyChargeTime() {
  // Uses the key and the hour format that IsOpenValidPetActionCurrencyCharge_12Hour reads; change
  // them together.
  engine::Prefs::SetString("PAEnergyCooltime", BackendManager::DateTimeNow().ToString("yyyyMMddHH"));
}

namespace {

// Stars of "purchase_data": {"s": "a/b,N,..."} gives N.
std::optional<int> StarsOfPurchaseData(const std::string& data) {
  // Each step that does not find its part gives nothing, so the caller can log once and use the
  // default.
  const auto json = engine::json::ParseQuietly(data);
  if (!json || !json->is_object() || !json->contains("s") || !(*json)["s"].is_string()) return std::nullopt;
  const std::string text = (*json)["s"].get<std::string>();
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  // The field between the first and second '/', or up to the end when there is no second one, as
  // substr cuts an overlong length. From "x/y,12,z/w" it takes "y,12,z", and the lines below then
  // take "12" from between its commas.
  const std::string field = text.substr(slash + 1, text.find('/', slash + 1) - slash - 1);
  const std::size_t comma = field.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::string count = field.substr(comma + 1, field.find(',', comma + 1) - comma - 1);
  try {
    std::size_t used = 0;
    const int value = std::stoi(count, &used);
    // stoi stops at the first character that is no digit, so "12x" would read as 12; comparing the
    // used length refuses it. A text without a number, or a number too large for int, throws and
    // also ends in nothing.
    if (used == count.size()) return value;
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

int InAppItemCV::GetStoryCurrencyPackage_CurrencyCount() {
  const std::string data = engine::CheckedPrefs::GetString("purchase_data");
  // No stored data is a normal state and gives the default without a warning.
  if (data.empty()) return StoreCurrenyPackage_StoreCurrenyCount;
  if (const auto stars = StarsOfPurchaseData(data)) return *stars;
  engine::Log::Warning("InAppItemCV: \"purchase_data\" is unreadable; the star package holds " +
                       std::to_string(StoreCurrenyPackage_StoreCurrenyCount));
  return StoreCurrenyPackage_StoreCurrenyCount;
}
