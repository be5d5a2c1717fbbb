#pragma once
// The public row's three texts: written from the own profile, and read from another player's row
// for a visit. Another player's row comes from other devices, so it is read as
// untrusted: only quests, pet kinds, accessories and furniture skins the game knows are kept, each
// quest once, at most `MaxPets` pets and one skin per furniture type (the last, as applying them in
// order would show), and the nickname is shown as typed and cut to `MaxNicknameLength` characters.
#include <string>
#include <string_view>
#include <vector>

#include "house/FurnitureSkinItemType.h"

class FurnitureSkin;
class Pet;
struct BackendUserInformation;

struct PublicUserRow {
  static constexpr int MaxPets = 100;
  static constexpr int MaxNicknameLength = 19;
  static constexpr int FirstFurnitureType = 1;
  static constexpr int LastFurnitureType = 36;

  // One pet: its kind and the worn hat, necklace and glasses (-1 for none of that type).
  struct PetEntry {
    int index = 0;
    int hat = -1;
    int necklace = -1;
    int glasses = -1;
    bool operator==(const PetEntry&) const = default;
  };
  // One equipped furniture skin.
  struct SkinEntry {
    FurnitureSkinItemType type = FurnitureSkinItemType::None;
    int index = 0;
    bool operator==(const SkinEntry&) const = default;
  };

  // The nickname safe to show in a text (markup escaped) after the cut.
  std::string nickname;
  std::vector<int> quests;
  std::vector<PetEntry> pets;
  std::vector<SkinEntry> skins;
  // Entries left out (malformed, out of range, repeated or over the limits); one log line per row.
  int dropped = 0;

  static PublicUserRow Read(const BackendUserInformation& info);
  static PublicUserRow Read(std::string_view nickname, std::string_view clearedQuest, std::string_view pets,
                            std::string_view furnitureSkins);
  // The own row's texts, as the visit reads them: cleared quests joined by "|"; one
  // "kind,hat,necklace,glasses" per pet (-1 for a type not worn, the last worn skin of a type
  // counting); one "type,index" per equipped furniture skin.
  static std::string ClearedQuestText(const std::vector<int>& quests);
  static std::string PetsText(const std::vector<const Pet*>& pets);
  static std::string FurnitureSkinText(const std::vector<FurnitureSkin>& skins);

  // The nickname cut to `MaxNicknameLength` code points, its rich-text markup escaped.
  static std::string ShownNickname(std::string_view nickname);
};
