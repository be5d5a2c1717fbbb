/*
 * Converts between a player's data and the compact texts of the public row, where "|" separates
 * entries and "," separates numbers. The writers and Read must agree on the order of the fields.
 * Read goes through each text entry by entry, keeps what passes its checks and counts the rest in
 * dropped, so one bad entry does not spoil the others. Empty entries are skipped without being
 * counted.
 */
#include "backend/PublicUserRow.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>

#include "backend/BackendUserInformation.h"
#include "engine/Log.h"
#include "house/FurnitureSkin.h"
#include "pets/Pet.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEncoding.h"
#include "pets/PetCV.h"
#include "story/QuestCV.h"

namespace {

// Calls `entry` for each piece of `text` between "|" separators, empty pieces included (a writer
// may leave a trailing "|").
template <typename F>
void ForEachEntry(std::string_view text, F&& entry) {
  // An empty text gives no call, while "1|2|" gives three: "1", "2" and an empty piece.
  if (text.empty()) return;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    entry(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return;
    start = bar + 1;
  }
}

// Reads the first `N` comma-separated integers of an entry; false when it does not begin with them.
template <std::size_t N>
bool ReadInts(std::string_view entry, std::array<int, N>& out) {
  const char* cursor = entry.data();
  const char* end = cursor + entry.size();
  for (std::size_t i = 0; i < N; ++i) {
    // from_chars takes no leading space or plus sign and reports a number too large for int, so
    // such entries are refused.
    const auto [next, error] = std::from_chars(cursor, end, out[i]);
    if (error != std::errc() || next == cursor) return false;
    cursor = next;
    if (i + 1 < N) {
      if (cursor == end || *cursor != ',') return false;
      ++cursor;
    }
  }
  // More fields may follow, other characters may not: for four integers "3,1,2,0,9" passes and the
  // 9 is ignored, but "3,1,2,0x" fails.
  return cursor == end || *cursor == ',';
}

// -1 means nothing worn and is not an error. An unknown index also becomes -1 but is counted, so
// the pet stays and loses only that accessory.
int Accessory(int index, PetSkinType type, int& dropped) {
  if (index == -1) return -1;
  if (index >= 0 && index < PetCV::GetSkinCount(type)) return index;
  ++dropped;
  return -1;
}

}  // namespace

std::string PublicUserRow::ClearedQuestText(const std::vector<int>& quests) {
  std::string text;
  for (std::size_t i = 0; i < quests.size(); ++i) text += (i ? "|" : "") + std::to_string(quests[i]);
  return text;
}

std::string PublicUserRow::PetsText(const std::vector<const Pet*>& pets) {
  std::string text;
  for (const Pet* pet : pets) {
    // The slots are indexed by the skin type's number, so hat, necklace and glasses must be
    // numbered 0, 1 and 2 to match the order in which Read takes the fields. Other types are
    // passed over.
    std::array<int, 3> worn{-1, -1, -1};
    for (const PetSkin& skin : pet->skins) {
      const auto type = static_cast<std::size_t>(skin.type);
      if (skin.equip && type < worn.size()) worn[type] = skin.index;
    }
    if (!text.empty()) text += '|';
    text += std::to_string(pet->Index) + ',' + std::to_string(worn[0]) + ',' + std::to_string(worn[1]) + ',' +
            std::to_string(worn[2]);
  }
  return text;
}

std::string PublicUserRow::FurnitureSkinText(const std::vector<FurnitureSkin>& skins) {
  std::string text;
  for (const FurnitureSkin& skin : skins) {
    // Two equipped skins of one type are both written; Read settles that by keeping the later one.
    if (!skin.equip) continue;
    if (!text.empty()) text += '|';
    text += std::to_string(static_cast<int>(skin.type)) + ',' + std::to_string(skin.index);
  }
  return text;
}

std::string PublicUserRow::ShownNickname(std::string_view nickname) {
  std::u32string points = engine::TextEncoding::ToCodePoints(nickname);
  // The cut comes before the escaping, so it counts the characters as typed and cannot split an
  // escape in the middle. Counting code points keeps a multi-byte character whole.
  if (points.size() > static_cast<std::size_t>(MaxNicknameLength)) points.resize(MaxNicknameLength);
  return engine::RichText::Escape(engine::TextEncoding::FromCodePoints(points));
}

PublicUserRow PublicUserRow::Read(const BackendUserInformation& info) {
  return Read(info.nickname, info.clearedQuest, info.pet, info.furnitureSkin);
}

PublicUserRow PublicUserRow::Read(std::string_view nickname, std::string_view clearedQuest, std::string_view pets,
                                  std::string_view furnitureSkins) {
  PublicUserRow row;
  row.nickname = ShownNickname(nickname);

  std::bitset<QuestCV::QuestFullCount> seen;
  ForEachEntry(clearedQuest, [&](std::string_view entry) {
    if (entry.empty()) return;
    std::array<int, 1> quest{};
    // The comma test is needed because ReadInts alone would accept "5,1" as quest 5. The range
    // tests must come before seen.test, which throws for a position outside the bitset.
    if (!ReadInts(entry, quest) || entry.find(',') != std::string_view::npos || quest[0] < 0 ||
        quest[0] >= QuestCV::QuestFullCount || seen.test(static_cast<std::size_t>(quest[0]))) {
      ++row.dropped;
      return;
    }
    seen.set(static_cast<std::size_t>(quest[0]));
    row.quests.push_back(quest[0]);
  });

  ForEachEntry(pets, [&](std::string_view entry) {
    if (entry.empty()) return;
    std::array<int, 4> pet{};
    // Once MaxPets pets are kept, later entries are counted as dropped, valid or not.
    if (!ReadInts(entry, pet) || pet[0] < 0 || pet[0] >= PetCV::FullCount ||
        row.pets.size() >= static_cast<std::size_t>(MaxPets)) {
      ++row.dropped;
      return;
    }
    row.pets.push_back({pet[0], Accessory(pet[1], PetSkinType::Hat, row.dropped),
                        Accessory(pet[2], PetSkinType::Necklace, row.dropped),
                        Accessory(pet[3], PetSkinType::Glasses, row.dropped)});
  });

  // The last skin of each type is the one shown; the list keeps the order of those last entries.
  struct Last {
    int order = -1;
    int index = 0;
  };
  // Indexed directly by furniture type, hence one element more than the last type; slot 0 stays
  // unused.
  std::array<Last, LastFurnitureType + 1> last{};
  int order = 0;
  ForEachEntry(furnitureSkins, [&](std::string_view entry) {
    if (entry.empty()) return;
    std::array<int, 2> skin{};
    if (!ReadInts(entry, skin) || skin[0] < FirstFurnitureType || skin[0] > LastFurnitureType || skin[1] < 0) {
      ++row.dropped;
      return;
    }
    Last& slot = last[static_cast<std::size_t>(skin[0])];
    // The entry dropped here is the earlier one, which the next line overwrites. "3,5|1,2|3,8"
    // leaves type 1 with index 2 at order 1 and type 3 with index 8 at order 2, with one dropped.
    if (slot.order >= 0) ++row.dropped;
    slot = {order++, skin[1]};
  });
  for (int type = FirstFurnitureType; type <= LastFurnitureType; ++type)
    if (last[static_cast<std::size_t>(type)].order >= 0)
      row.skins.push_back({static_cast<FurnitureSkinItemType>(type), last[static_cast<std::size_t>(type)].index});
  // The loop above collected the skins by type number; this restores the order of the text. Orders
  // are unique, so there are no ties.
  std::sort(row.skins.begin(), row.skins.end(), [&](const SkinEntry& a, const SkinEntry& b) {
    return last[static_cast<std::size_t>(a.type)].order < last[static_cast<std::size_t>(b.type)].order;
  });

  if (row.dropped > 0)
    engine::Log::Warning("PublicUserRow : " + std::to_string(row.dropped) + " entries of " + row.nickname +
                         "'s row left out");
  return row;
}
