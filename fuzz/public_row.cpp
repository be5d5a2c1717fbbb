// Another player's public row (nickname, cleared quests, pets, furniture skins) comes from other
// devices: any texts read as a row that holds only what the game knows, and the row written back in
// the game's own form reads as the same row with nothing left out.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/PublicUserRow.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEncoding.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "house/FurnitureSkin.h"
#include "pets/Pet.h"
#include "pets/PetCV.h"
#include "story/QuestCV.h"

namespace {

bool WornOrNone(int index, PetSkinType type) { return index == -1 || (index >= 0 && index < PetCV::GetSkinCount(type)); }

// The kept row as the game's own writers would publish it.
std::string PetsText(const PublicUserRow& row) {
  std::vector<Pet> pets;
  for (const auto& entry : row.pets) {
    Pet& pet = pets.emplace_back(entry.index, true, "P");
    const std::pair<PetSkinType, int> worn[] = {
        {PetSkinType::Hat, entry.hat}, {PetSkinType::Necklace, entry.necklace}, {PetSkinType::Glasses, entry.glasses}};
    for (const auto& [type, index] : worn)
      if (index >= 0) pet.skins.emplace_back(type, index, true);
  }
  std::vector<const Pet*> shown;
  for (const Pet& pet : pets) shown.push_back(&pet);
  return PublicUserRow::PetsText(shown);
}

std::string SkinsText(const PublicUserRow& row) {
  std::vector<FurnitureSkin> skins;
  for (const auto& skin : row.skins) skins.emplace_back(skin.type, skin.index, true);
  return PublicUserRow::FurnitureSkinText(skins);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const auto parts = fuzz::SplitParts(fuzz::Bytes(data, size), 4);
  const PublicUserRow row = PublicUserRow::Read(parts[0], parts[1], parts[2], parts[3]);

  std::set<int> quests;
  for (int quest : row.quests) {
    fuzz::Check(quest >= 0 && quest < QuestCV::QuestFullCount, "a kept quest is one the game knows");
    fuzz::Check(quests.insert(quest).second, "a quest is kept once");
  }
  fuzz::Check(row.pets.size() <= static_cast<std::size_t>(PublicUserRow::MaxPets), "the pets stay within the limit");
  for (const auto& pet : row.pets) {
    fuzz::Check(pet.index >= 0 && pet.index < PetCV::FullCount, "a kept pet is a kind the game knows");
    fuzz::Check(WornOrNone(pet.hat, PetSkinType::Hat) && WornOrNone(pet.necklace, PetSkinType::Necklace) &&
                    WornOrNone(pet.glasses, PetSkinType::Glasses),
                "a worn accessory is one the game knows");
  }
  std::set<FurnitureSkinItemType> types;
  for (const auto& skin : row.skins) {
    const int type = static_cast<int>(skin.type);
    fuzz::Check(type >= PublicUserRow::FirstFurnitureType && type <= PublicUserRow::LastFurnitureType && skin.index >= 0,
                "a kept skin is on a furniture type the game knows");
    fuzz::Check(types.insert(skin.type).second, "one skin a furniture type");
  }

  // The nickname shows as typed, cut by characters.
  const std::string nickname(parts[0]);
  if (engine::TextEncoding::RoundTrip(nickname) == nickname && nickname.find('\r') == std::string::npos) {
    std::u32string points = engine::TextEncoding::ToCodePoints(nickname);
    if (points.size() > static_cast<std::size_t>(PublicUserRow::MaxNicknameLength))
      points.resize(PublicUserRow::MaxNicknameLength);
    fuzz::CheckSame(engine::RichText::Strip(row.nickname), engine::TextEncoding::FromCodePoints(points),
                    "the shown nickname is the typed one, cut");
  }

  // What was kept, written in the row's own form, reads back whole.
  const PublicUserRow again =
      PublicUserRow::Read("", PublicUserRow::ClearedQuestText(row.quests), PetsText(row), SkinsText(row));
  fuzz::Check(again.dropped == 0, "a kept row reads back with nothing left out");
  fuzz::Check(again.quests == row.quests && again.pets == row.pets && again.skins == row.skins,
              "a kept row reads back as it was");
  return 0;
}
