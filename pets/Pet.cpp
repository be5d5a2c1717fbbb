/*
 * Keeps a pet record's care cycle and its accessories. SetPlayedGame sets a care flag and runs
 * CheckCompletePlayedGame, which moves a finished cycle into its rest, or ends a rest that has run
 * out through ResetPetAct. No timer runs here: the cycle moves on when a check is called, and the
 * check then raises CheckPlayGame for whoever shows the pet. The skin methods work on the skins
 * list, where the pair of type and index identifies an accessory.
 */
#include "pets/Pet.h"

#include "backend/BackendManager.h"
#include "engine/Prefs.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/PetUIManager.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/Utilities.h"
#include "story/DictionaryManager.h"
#include "story/MissionType.h"

namespace {

engine::DateTime Now() { return BackendManager::DateTimeNow(); }

// Where a completion made offline parks its cycle until the record is next loaded online.
const engine::DateTime kPendingOfflineTime(3000, 1, 1, 0, 0, 0);

std::string CodeOf(int number) { return "PET" + std::to_string(number); }

}  // namespace

Pet::Pet(int index, bool isConfirm, std::string code)
    : Code(std::move(code)),
      Index(index),
      CustomName(PetCV::GetName(index, false)),
      SavedNameLanguage(Localization::CurrentLanguage()),
      ActCompleteTime(Now().AddSeconds(-PetCV::PetActionWaitSecond)),
      IsConfirmInUI(isConfirm) {
  DictionaryManager::Create(DictionaryType::Pet, index, false);
  // No care is done yet, so this check leaves the effect off and does not touch the cycle.
  CheckCompletePlayedGame(true);
}

Pet::Pet(std::string code, int index, std::string name, Language nameLanguage, bool eat, bool wash, bool play,
         bool stroke, bool confirm, int actType, engine::DateTime actTime, const engine::Json& savedSkins)
    : Code(std::move(code)),
      Index(index),
      CustomName(std::move(name)),
      SavedNameLanguage(nameLanguage),
      CurrentActType(actType),
      ActCompleteTime(actTime),
      IsCompleteEatGame(eat),
      IsCompleteWashGame(wash),
      IsCompletePlayGame(play),
      IsCompleteStrokeGame(stroke),
      IsConfirmInUI(confirm) {
  // Must come before the check below. A parked time in the year 3000 makes the elapsed time
  // negative, so without this step the wait would not run out.
  if (BackendManager::IsConnectedInternet() && engine::Prefs::GetInt(NotConnectFlagKey(Code), 0) > 0) StartRestingNow();
  if (savedSkins.is_array()) {
    for (const engine::Json& skin : savedSkins) {
      if (!skin.is_object()) continue;
      skins.emplace_back(static_cast<PetSkinType>(engine::json::GetInt(skin, "t")), engine::json::GetInt(skin, "i"),
                         engine::json::GetInt(skin, "e") != 0);
    }
  }
  // False keeps a reset made while loading from saving the profile.
  CheckCompletePlayedGame(false);
}

std::optional<std::string> Pet::New() {
  auto taken = [](int number) { return PetManager::GetMyPet(CodeOf(number)) != nullptr; };
  // A few plain draws find a free code at once in any roster a player builds...
  for (int attempt = 0; attempt < 32; ++attempt) {
    // With 900 of the 1000 codes held, all 32 draws miss about 3 times in 100 (0.9 to the power of
    // 32), and the list below takes over.
    const int number = Utilities::RandomValue(0, CodeCount);
    if (!taken(number)) return CodeOf(number);
  }
  // ...and a crowded one picks uniformly among what is left, so the draw always ends.
  std::vector<int> free;
  for (int number = 0; number < CodeCount; ++number)
    if (!taken(number)) free.push_back(number);
  if (free.empty()) return std::nullopt;
  return CodeOf(free[static_cast<std::size_t>(Utilities::RandomValue(0, static_cast<int>(free.size())))]);
}

void Pet::StartRestingNow() {
  engine::Prefs::SetInt(NotConnectFlagKey(Code), 0);
  CurrentActType = 1;
  ActCompleteTime = Now();
}

std::string Pet::NotConnectFlagKey(const std::string& code) { return "NOT_CONNECT_FLAG_" + code; }

bool Pet::IsPlayedAllGame() const {
  return IsCompleteEatGame && IsCompleteWashGame && IsCompletePlayGame && IsCompleteStrokeGame;
}

// Eating is the one care that also counts towards a daily mission. A type outside the four sets no
// flag, yet the check and the save still run.
void Pet::SetPlayedGame(CareType type) {
  switch (type) {
    case CareType::Eat:
      IsCompleteEatGame = true;
      UserManager::AddDailyMissionCount(DailyMissionType::PetFood, 1);
      break;
    case CareType::Wash: IsCompleteWashGame = true; break;
    case CareType::Play: IsCompletePlayGame = true; break;
    case CareType::Stroke: IsCompleteStrokeGame = true; break;
    default: break;
  }
  CheckCompletePlayedGame(true);
  UserManager::Save(false);
}

void Pet::CheckCompletePlayedGame(bool save) {
  if (!IsPlayedAllGame()) {
    OpenEffectType = -1;
    IsOpenPlayedGameEffect = false;
  } else {
    IsOpenPlayedGameEffect = true;
    OpenEffectType = 0;
    // A new or reset pet has its time set one full wait back, so an open cycle passes the test
    // below as soon as the fourth care is done. While a rest is running the elapsed time is
    // shorter, and nothing changes.
    const double elapsed = (Now() - ActCompleteTime).TotalSeconds();
    if (elapsed >= PetCV::PetActionWaitSecond) {
      if (CurrentActType == 1) {
        // ResetPetAct runs this check again with the flags cleared, so CheckPlayGame is raised
        // once inside it and once more at the end of this call.
        ResetPetAct(save);
      } else if (CurrentActType == 0) {
        if (BackendManager::IsConnectedInternet()) {
          CurrentActType = 1;
          ActCompleteTime = Now();
        } else {
          engine::Prefs::SetInt(NotConnectFlagKey(Code), 1);
          ActCompleteTime = kPendingOfflineTime;
        }
      }
    }
    if (PetUIManager* care = PetUIManager::Instance()) care->PlayEffect_DecorationCurrency();
  }
  CheckPlayGame.Invoke();
}

void Pet::ResetPetAct(bool save) {
  // An open cycle is left as it is, including cares already done.
  if (CurrentActType == 0) return;
  CurrentActType = 0;
  IsCompleteEatGame = IsCompleteWashGame = IsCompletePlayGame = IsCompleteStrokeGame = false;
  OpenEffectType = -1;
  IsOpenPlayedGameEffect = false;
  ActCompleteTime = Now().AddSeconds(-PetCV::PetActionWaitSecond);
  // Must follow the clearing of the flags: with all four still set and the time one wait back,
  // this check would start a new rest at once.
  CheckCompletePlayedGame(true);
  if (save) UserManager::Save(false);
}

void Pet::AddSkin(PetSkinType type, int index) {
  // An accessory already owned is not added twice, and nothing is saved.
  if (ExistSkin(type, index)) return;
  skins.emplace_back(type, index);
  UserManager::Save(false);
}

// Leaves at most one index of a type worn: with hats 1 and 4 owned, equipping 4 takes off 1. An
// index the pet does not own takes off whatever it wore of that type.
void Pet::EquipSkin(PetSkinType type, int index, bool saveData) {
  for (PetSkin& skin : skins)
    if (skin.type == type) skin.equip = skin.index == index;
  if (saveData) UserManager::Save(false);
}

void Pet::UnEquipSkin(PetSkinType type, int index, bool saveData) {
  if (PetSkin* skin = TargetSkin(type, index)) skin->equip = false;
  if (saveData) UserManager::Save(false);
}

// The pointer leads into the skins vector, so it must not be kept across AddSkin, which may move
// the elements.
PetSkin* Pet::TargetSkin(PetSkinType type, int index) {
  for (PetSkin& skin : skins)
    if (skin.type == type && skin.index == index) return &skin;
  return nullptr;
}

bool Pet::ExistSkin(PetSkinType type, int index) { return TargetSkin(type, index) != nullptr; }

bool Pet::IsEquipedSkin(PetSkinType type, int index) {
  const PetSkin* skin = TargetSkin(type, index);
  return skin && skin->equip;
}

void Pet::SetSkin() {
  // Copied first: equipping writes the flags of the list being walked.
  std::vector<PetSkin> worn;
  for (const PetSkin& skin : skins)
    if (skin.equip) worn.push_back(skin);
  for (const PetSkin& skin : worn) PetManager::EquipSkin(this, skin.type, skin.index);
}
