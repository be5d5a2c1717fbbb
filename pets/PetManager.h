#pragma once
// The roster of owned pets for the whole process, in creation order (save order after a load), and
// its save: the JSON {"list": [...]} under the checked stored setting "User2".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pets/Pet.h"

struct PetManager {
  static constexpr std::string_view SaveKey = "User2";

  static std::vector<std::shared_ptr<Pet>> Pets;

  // Rebuilds the roster from `server_data`, or from the stored "User2" when it is empty. Nothing
  // usable gives one confirmed pet of kind 0; an empty list that pet and the restored quest pets.
  static void Load(const std::string& server_data);
  // Builds the save text, stores it under "User2" and returns it.
  static std::string GetData();

  // Appends a new pet of that kind and saves locally. Null, with an error logged, when every code
  // is taken: callers that take the roster's last pet as the new one check it.
  static Pet* Create(int index, bool isConfirm);
  // Adds, confirmed, the pets the cleared quests promise and the roster lacks.
  static void RestorePet();

  static bool IsExist(int index);
  static int Count(int index);
  static int PetCount();
  // The first pet of that kind in roster order, or null.
  static Pet* GetMyPet(int index);
  static Pet* GetMyPet(std::string_view code);
  // The roster position of that code; -1 for an empty or unknown code.
  static int PetIndex(std::string_view code);
  static void SetName(std::string_view code, const std::string& name);
  static std::string GetName(int index);
  static void Delete(const Pet* target);
  // The kind of a uniformly chosen owned pet; 0 with an empty roster.
  static int MyPetRandomIndex();

  // Adds the accessory to the pet, wears it at once and recounts the accessory achievement.
  static void AddSkin(Pet* target, PetSkinType type, int index);
  static void EquipSkin(Pet* target, PetSkinType type, int index);
  static void UnEquipSkin(Pet* target, PetSkinType type, int index);
  // The live list of the first pet of that kind (changes to it change the pet), or an empty one.
  static std::vector<PetSkin>& GetSkinList(int petIndex);
  static std::vector<PetSkin> GetSkinListOfType(const Pet* pet, PetSkinType type);
  static int GetSkinFullCount();

 private:
  static std::shared_ptr<Pet> ReadPet(const engine::Json& saved);
};
