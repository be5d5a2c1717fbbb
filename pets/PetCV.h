#pragma once
// The pets' constants: kinds with their category, size, scale and price, the adopt list, the care
// cycle and its candy, the behaviour tuning, accessory counts and prices, and the marks of the
// accessories the newest app versions added (kept as plain stored integers).
#include <string>
#include <vector>

enum class PETCATEGORY : int { BigDog = 0, SmallDog = 1, ShortFurCat = 2, LongFurCat = 3, OthersBig = 4, OthersSmall = 5 };
enum class PETSIZE : int { SS = 0, S = 1, M = 2, L = 3, XL = 4 };
enum class PetSkinType : int { Hat = 0, Necklace = 1, Glasses = 2 };

struct PetCV {
  static constexpr int FullCount = 39;
  // The adoption list sorts it in place by price for the rest of the process.
  static std::vector<int> AdoptedPetIndexList;
  static constexpr int SleepWait_MinimumCount = 2;
  static constexpr int SleepWait_MaximumCount = 8;
  static constexpr int PetAccessValidStage = 4;
  static constexpr float InteractionProbability = 0.5f;
  static constexpr int PetActionWaitSecond = 28800;
  static constexpr int SummonNormalPrice = 50;
  static constexpr int SummonRarePrice = 100;
  static constexpr int SummonSpecialPrice = 200;

  // Candy for a pet's four cares: 10, or what the running care-candy event makes of it.
  static int PetActionCompleteDecorationCurrencyCount();

  // A kind outside 0..38 reads as BigDog and SS.
  static PETCATEGORY GetCategory(int index);
  static PETSIZE GetSize(int index);
  // 300 for SS, S and M, 250 for L, 220 for XL.
  static int GetPetScale(int index);
  static int GetPetScale(PETSIZE size);
  // The adopt price in candy (server override, then the pet discount event); 0 for unpriced kinds.
  static int GetPrice(int index);

  static std::string GetName(int index, bool isUserCustomName);
  static std::string GetNote(int index);
  static std::string GetDescription(int index);

  // One of the category's three voices; the other animals are silent (an empty path).
  static std::string PetSoundPath(PETCATEGORY category);
  static std::string PetSoundPath(int index);

  static std::vector<int> GetSummonLevelToPool(int summon_level);

  static int GetSkinCount(PetSkinType type);
  static std::string GetSkinName(PetSkinType type, int index);
  static int GetSkinPrice(PetSkinType type, int index);

  static bool IsExistNewSkin(PetSkinType type, int index);
  static bool IsExistNewSkin(PetSkinType type);
  static bool IsExistNewSkin();
  static void SetConfirmNewSkin(PetSkinType type, int index);
  // "pSkinAlert_" with the type and index + 1, two digits each.
  static std::string NewSkinKey(PetSkinType type, int index);
};
