#pragma once
// One owned pet: its code, kind and name, the four care flags with the 8-hour care cycle, the
// first-visit flag and its accessories. The roster (`PetManager`) owns the records.
//
// The care cycle: Open (CurrentActType 0, the cares may be done), Resting (1, all four done, closed
// until PetCV::PetActionWaitSecond has passed since ActCompleteTime) and Pending offline (0, all four
// done while offline, ActCompleteTime in the year 3000 and "NOT_CONNECT_FLAG_{code}" = 1 until the
// record is next loaded online).
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "pets/CareType.h"
#include "pets/PetSkin.h"
#include "shell/Language.h"

class Pet {
 public:
  static constexpr int CodeCount = 1000;

  // A new pet with a code drawn by `New`: its kind's name in the current language, an open cycle
  // whose wait has just run out, no accessories; its kind goes into the dictionary as not yet seen.
  Pet(int index, bool isConfirm, std::string code);
  // A saved pet; `skins` is the saved "skin" array (anything else means none). Online, a pending
  // offline completion starts its wait now.
  Pet(std::string code, int index, std::string name, Language nameLanguage, bool eat, bool wash, bool play,
      bool stroke, bool confirm, int actType, engine::DateTime actTime, const engine::Json& skins);

  // A code "PET{0}" that no pet of the roster holds, or nothing when all 1000 are taken.
  static std::optional<std::string> New();
  static std::string NotConnectFlagKey(const std::string& code);

  bool IsPlayedAllGame() const;
  void SetPlayedGame(CareType type);
  void CheckCompletePlayedGame(bool save);
  void ResetPetAct(bool save);
  // The wait of a cycle completed offline starts now: Resting from this moment, and the pending
  // flag "NOT_CONNECT_FLAG_{code}" cleared. Used wherever the parked year-3000 time turns up online.
  void StartRestingNow();

  void AddSkin(PetSkinType type, int index);
  void EquipSkin(PetSkinType type, int index, bool saveData);
  void UnEquipSkin(PetSkinType type, int index, bool saveData);
  PetSkin* TargetSkin(PetSkinType type, int index);
  bool ExistSkin(PetSkinType type, int index);
  bool IsEquipedSkin(PetSkinType type, int index);
  // Dresses the walking pet in every worn accessory.
  void SetSkin();

  std::string Code;
  int Index = 0;
  std::string CustomName;
  Language SavedNameLanguage = Language::Korean;
  int CurrentActType = 0;
  engine::DateTime ActCompleteTime;
  bool IsCompleteEatGame = false;
  bool IsCompleteWashGame = false;
  bool IsCompletePlayGame = false;
  bool IsCompleteStrokeGame = false;
  bool IsConfirmInUI = false;
  std::vector<PetSkin> skins;
  // Not saved: the heart effect of a pet whose four cares are done, and which particle it shows.
  bool IsOpenPlayedGameEffect = false;
  int OpenEffectType = -1;
  // Raised at the end of every completion check.
  engine::Event<> CheckPlayGame;
};
