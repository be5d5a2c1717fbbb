/*
 * Fills the reward panel for one of three reward indexes and pays the story star of index 2.
 * Initialize stores the index and has to run first, because the later calls return early when the
 * stored index is not theirs. The star can reach the profile with a flight or without one; both
 * ways share IsStoryCurrencyPaid, so whichever comes first blocks the other.
 */
#include "tycoon_screens/TycoonGameResultRewardEffector.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "profile/CurrencyEffect.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

using tycoon_screen_parts::Show;

template <typename T>
engine::GameObject* ObjectOf(T* part) {
  return part ? part->gameObject() : nullptr;
}

// The pet picture's skin for the entered chapter; the later chapters keep the template's.
const char* PetSkin(TycoonGameType type) {
  switch (type) {
    case TycoonGameType::FixGame: return "03";
    case TycoonGameType::CookGame: return "02";
    case TycoonGameType::PlantsGame: return "04";
    default: return nullptr;
  }
}

}  // namespace

void TycoonGameResultRewardEffector::Initialize(int stageIndex, int rewardIndex) {
  RewardIndex = rewardIndex;
  Show(Go_CircleBack, rewardIndex != 1);
  Show(ObjectOf(effect_Star), rewardIndex == 2);
  Show(ObjectOf(Sk_Pet), rewardIndex == 0);
  Show(ObjectOf(Sk_Tresurebox), rewardIndex == 1);
  if (rewardIndex == 2 && effect_Star) {
    effect_Star->Initialize();
    effect_Star->Set(CurrencyType::Story, false, false);
  } else if (rewardIndex == 1) {
    UpdateKeyCount(stageIndex);
  } else if (rewardIndex == 0 && Sk_Pet) {
    if (const char* skin = PetSkin(StaticSetting::EnteredGameType)) Sk_Pet->SetSkin(skin);
  }
}

void TycoonGameResultRewardEffector::UpdateKeyCount(int stageIndex) {
  if (RewardIndex != 1) return;
  // A missing user counts as 0 keys. With 5 needed, 4 held plays "ex_idle" and reads 4/5, while 5
  // held switches to "idle" and reads 5/5.
  const int full = UserManager::GetSectionKeyFullCount(TycoonCV::GetTargetSectionLevel(stageIndex));
  const int held = UserManager::user ? UserManager::user->keyCurrency : 0;
  if (Sk_Tresurebox) Sk_Tresurebox->state().SetAnimation(0, held >= full ? "idle" : "ex_idle", true);
  if (Text_KeyCounter) Text_KeyCounter->SetText(engine::Format("{0}/{1}", held, full));
}

void TycoonGameResultRewardEffector::AddStoryCurrency() {
  if (RewardIndex != 2 || IsStoryCurrencyPaid) return;
  // Set before the payment, so a second call, or PayStoryCurrencyAtOnce during the flight, adds no
  // second star.
  IsStoryCurrencyPaid = true;
  FrequencyFunction::OneShotAudio("Sounds/star_start");
  if (!effect_Star) {
    engine::Log::Warning("TycoonGameResult: the reward panel has no effect_Star; the star is credited without its flight");
    UserManager::AddStoryCurrency(1, true);
    return;
  }
  // The start point is read while the star still sits in the panel. Detaching it then takes it out
  // of the panel's hierarchy, so hiding or destroying the panel does not take the flying star with
  // it.
  const engine::Vec3 from = effect_Star->transform()->position();
  effect_Star->transform()->SetParent(nullptr);
  effect_Star->SetSpeed(1.2f);
  effect_Star->Play(CurrencyType::Story, from, UserCV::RewardEffectTargetPosition(CurrencyType::Story), 1, 0.6f, 1, true,
                    {});
}

void TycoonGameResultRewardEffector::PayStoryCurrencyAtOnce() {
  if (RewardIndex != 2 || IsStoryCurrencyPaid) return;
  IsStoryCurrencyPaid = true;
  UserManager::AddStoryCurrency(1, false);
}
