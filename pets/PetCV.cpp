/*
 * Answers questions about pets and their accessories from fixed tables, with an index as the key.
 * A kind's price starts from the server variable and an accessory's from its price band; both then
 * pass through ApplyEvent, which lets a running event change them. Indexes outside the tables get
 * a default instead of an error. The marks for new accessories combine a range chosen by app
 * version with a stored flag per accessory, which SetConfirmNewSkin sets.
 */
#include "pets/PetCV.h"

#include <array>
#include <optional>
#include <string_view>

#include "backend/BackendManager.h"
#include "engine/Prefs.h"
#include "engine/text/Format.h"
#include "pets/PetManager.h"
#include "shell/Localization.h"
#include "shell/Utilities.h"
#include "shop/QuillbitEventManager.h"

namespace {

using C = PETCATEGORY;
using S = PETSIZE;

// The price is only the fallback given to the server lookup under priceKey. With an empty key
// GetPrice ignores it and starts from 0.
struct Kind {
  PETCATEGORY category;
  PETSIZE size;
  int price;
  std::string_view priceKey;
};

// A row's position is the kind's index, so rows must not be reordered or removed from the middle.
// A missing row at the end would still compile and read as an unpriced BigDog of size SS.
constexpr std::array<Kind, PetCV::FullCount> kKinds{{
    {C::SmallDog, S::S, 0, ""},                   // 0
    {C::SmallDog, S::M, 0, ""},                   // 1
    {C::SmallDog, S::SS, 0, ""},                  // 2
    {C::SmallDog, S::M, 0, ""},                   // 3
    {C::SmallDog, S::SS, 0, ""},                  // 4
    {C::SmallDog, S::M, 0, ""},                   // 5
    {C::ShortFurCat, S::S, 0, ""},                // 6
    {C::ShortFurCat, S::S, 300, "abyssinian"},    // 7
    {C::ShortFurCat, S::S, 0, ""},                // 8
    {C::ShortFurCat, S::S, 0, ""},                // 9
    {C::ShortFurCat, S::S, 600, "munchkin"},      // 10
    {C::ShortFurCat, S::SS, 600, "scottish_fold"},  // 11
    {C::BigDog, S::L, 0, ""},                     // 12
    {C::BigDog, S::L, 600, "dalmatian"},          // 13
    {C::BigDog, S::L, 300, "poodle"},             // 14
    {C::BigDog, S::L, 0, ""},                     // 15
    {C::LongFurCat, S::S, 0, ""},                 // 16
    {C::LongFurCat, S::M, 0, ""},                 // 17
    {C::LongFurCat, S::M, 300, "chinchilla"},     // 18
    {C::LongFurCat, S::M, 300, "ragdoll"},        // 19
    {C::SmallDog, S::S, 600, "shihtzu"},          // 20
    {C::SmallDog, S::SS, 600, "pomeranian"},      // 21
    {C::BigDog, S::L, 600, "mountain"},           // 22
    {C::ShortFurCat, S::M, 600, "bombay"},        // 23
    {C::ShortFurCat, S::SS, 600, "burmiz"},       // 24
    {C::LongFurCat, S::M, 600, "korean_shothair"},  // 25
    {C::SmallDog, S::SS, 800, "buldog"},          // 26
    {C::ShortFurCat, S::SS, 800, "bangal"},       // 27
    {C::OthersBig, S::XL, 0, ""},                 // 28
    {C::SmallDog, S::S, 800, "shiba"},            // 29
    {C::ShortFurCat, S::S, 800, "bobtail"},       // 30
    {C::OthersSmall, S::M, 0, ""},                // 31
    {C::BigDog, S::S, 0, ""},                     // 32
    {C::BigDog, S::S, 800, "bordercollie"},       // 33
    {C::LongFurCat, S::S, 800, "mainecoon"},      // 34
    {C::SmallDog, S::SS, 1000, "yorkshire"},      // 35
    {C::ShortFurCat, S::S, 1000, "manx"},         // 36
    {C::ShortFurCat, S::S, 1000, "donskoy"},      // 37
    {C::OthersBig, S::L, 0, ""},                  // 38
}};

// Must pass before an index is cast to size_t, because a negative one would turn into a huge
// offset.
bool IsKind(int index) { return index >= 0 && index < PetCV::FullCount; }

// Price bands of one accessory type: every index below `upTo` costs `price`.
struct Band {
  // Exclusive, and ascending within a table, because the first match wins. Hat 5 costs 50, while
  // hat 6 fails the first band and costs 100.
  int upTo;
  int price;
};
constexpr std::array<Band, 4> kHatBands{{{6, 50}, {13, 100}, {25, 150}, {28, 200}}};
constexpr std::array<Band, 4> kNecklaceBands{{{10, 50}, {17, 100}, {23, 200}, {26, 250}}};
constexpr std::array<Band, 2> kGlassesBands{{{6, 100}, {9, 200}}};

template <std::size_t N>
int BandPrice(const std::array<Band, N>& bands, int index) {
  // Without this test a negative index would match the first band and get its price.
  if (index < 0) return 0;
  for (const Band& band : bands)
    if (index < band.upTo) return band.price;
  return 0;
}

int ApplyEvent(QuillbitEventType type, int price) {
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  // With no event manager the price stays as it is.
  return events ? events->ApplyPrice(type, price) : price;
}

// Accessories the newest versions added: the first index that counts as new, and the last.
struct NewRange {
  int first;
  int last;
};
// Both ends of a range count as new. The 3.8.0 test comes first, so its ranges win when both tests
// pass; no range at all means nothing is new.
std::optional<NewRange> NewSkinRange(PetSkinType type) {
  if (Utilities::IsHigherVersion("3.8.0")) {
    switch (type) {
      case PetSkinType::Hat: return NewRange{25, 27};
      case PetSkinType::Necklace: return NewRange{23, 25};
      case PetSkinType::Glasses: return NewRange{6, 8};
    }
  } else if (Utilities::IsHigherVersion("3.7.0")) {
    switch (type) {
      case PetSkinType::Hat: return NewRange{24, 24};
      case PetSkinType::Necklace: return NewRange{22, 22};
      case PetSkinType::Glasses: return NewRange{5, 5};
    }
  }
  return std::nullopt;
}

}  // namespace

// Every kind listed has a price key in kKinds. One added without a key would start from a price of
// 0.
std::vector<int> PetCV::AdoptedPetIndexList = {7,  10, 11, 13, 14, 19, 18, 20, 22, 23, 24,
                                                     25, 26, 27, 29, 30, 33, 34, 35, 36, 37};

int PetCV::PetActionCompleteDecorationCurrencyCount() {
  return ApplyEvent(QuillbitEventType::IncreasePetCareCandy, 10);
}

PETCATEGORY PetCV::GetCategory(int index) { return IsKind(index) ? kKinds[static_cast<std::size_t>(index)].category : C::BigDog; }

PETSIZE PetCV::GetSize(int index) { return IsKind(index) ? kKinds[static_cast<std::size_t>(index)].size : S::SS; }

int PetCV::GetPetScale(PETSIZE size) {
  switch (size) {
    case S::SS:
    case S::S:
    case S::M: return 300;
    case S::L: return 250;
    case S::XL: return 220;
  }
  return 0;
}

int PetCV::GetPetScale(int index) { return GetPetScale(GetSize(index)); }

int PetCV::GetPrice(int index) {
  int price = 0;
  if (IsKind(index)) {
    const Kind& kind = kKinds[static_cast<std::size_t>(index)];
    // Kind 26, for example, asks for "buldog" and falls back to 800. The event is applied
    // afterwards, so it works on the server's price.
    if (!kind.priceKey.empty()) price = BackendManager::GetVariable(ChartVariableType::PetPrice, kind.priceKey, kind.price);
  }
  return ApplyEvent(QuillbitEventType::DiscountPet, price);
}

std::string PetCV::GetName(int index, bool isUserCustomName) {
  if (isUserCustomName) return PetManager::GetName(index);
  return Localization::Get("PetName" + std::to_string(index));
}

std::string PetCV::GetNote(int index) { return Localization::Get("PetNote" + std::to_string(index)); }

std::string PetCV::GetDescription(int index) { return Localization::Get("PetDescription" + std::to_string(index)); }

std::string PetCV::PetSoundPath(PETCATEGORY category) {
  std::string_view pattern;
  switch (category) {
    case C::BigDog: pattern = "Sounds/dog_big_0{0}"; break;
    case C::SmallDog: pattern = "Sounds/dog_small_0{0}"; break;
    case C::ShortFurCat: pattern = "Sounds/cat_small_0{0}"; break;
    case C::LongFurCat: pattern = "Sounds/cat_big_0{0}"; break;
    case C::OthersBig:
    case C::OthersSmall: return {};
  }
  // Still empty only for a value outside the enum, as the two silent categories have already
  // returned.
  if (pattern.empty()) return {};
  // A drawn 2 for BigDog gives "Sounds/dog_big_02".
  return engine::Format(pattern, Utilities::RandomValue(1, 4));
}

std::string PetCV::PetSoundPath(int index) { return PetSoundPath(GetCategory(index)); }

// The pools share no kind. Any level other than 0, 1 or 2 gives an empty list, so check for that
// before picking from it.
std::vector<int> PetCV::GetSummonLevelToPool(int summon_level) {
  switch (summon_level) {
    case 0: return {0, 1, 2, 6, 7, 8, 12, 13, 16, 17};
    case 1: return {3, 4, 9, 10, 14, 18};
    case 2: return {15};
    default: return {};
  }
}

// Each count equals the last upTo of that type's price bands. Raise both together, or the added
// accessories get a base price of 0.
int PetCV::GetSkinCount(PetSkinType type) {
  switch (type) {
    case PetSkinType::Hat: return 28;
    case PetSkinType::Necklace: return 26;
    case PetSkinType::Glasses: return 9;
  }
  return 0;
}

std::string PetCV::GetSkinName(PetSkinType, int) { return {}; }

int PetCV::GetSkinPrice(PetSkinType type, int index) {
  int price = 0;
  switch (type) {
    case PetSkinType::Hat: price = BandPrice(kHatBands, index); break;
    case PetSkinType::Necklace: price = BandPrice(kNecklaceBands, index); break;
    case PetSkinType::Glasses: price = BandPrice(kGlassesBands, index); break;
  }
  return ApplyEvent(QuillbitEventType::DiscountPetDeco, price);
}

std::string PetCV::NewSkinKey(PetSkinType type, int index) {
  // Hat 24 gives "pSkinAlert_0025". The stored flags are found by this text, so changing the
  // format would make confirmed accessories in the current range count as new again.
  return engine::Format("pSkinAlert_{0:D2}{1:D2}", static_cast<int>(type), index + 1);
}

bool PetCV::IsExistNewSkin(PetSkinType type, int index) {
  const auto range = NewSkinRange(type);
  if (!range || index < range->first || index > range->last) return false;
  // A key never stored reads as 0, so an accessory in the range is new until SetConfirmNewSkin
  // writes 1.
  return engine::Prefs::GetInt(NewSkinKey(type, index), 0) < 1;
}

bool PetCV::IsExistNewSkin(PetSkinType type) {
  const int count = GetSkinCount(type);
  // Walks the whole type and stops at the first new accessory, reading stored flags only for
  // indexes inside the version's range.
  for (int index = 0; index < count; ++index)
    if (IsExistNewSkin(type, index)) return true;
  return false;
}

bool PetCV::IsExistNewSkin() {
  return IsExistNewSkin(PetSkinType::Hat) || IsExistNewSkin(PetSkinType::Necklace) ||
         IsExistNewSkin(PetSkinType::Glasses);
}

void PetCV::SetConfirmNewSkin(PetSkinType type, int index) { engine::Prefs::SetInt(NewSkinKey(type, index), 1); }
