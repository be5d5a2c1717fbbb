#include "tycoon_screens/TycoonGameStart_Medal.h"

#include "engine/GameObject.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"
#include "tycoon_screens/TycoonGameStart_MedalProgress.h"

void TycoonGameStart_Medal::Set(int subStageIndex, bool bonusMode, int reward, bool colorMedal) {
  if (auto* sprite = gameObject()->GetComponent<engine::ui::PackedSprite>()) {
    sprite->SetFrame(bonusMode ? 1 : 0);
    sprite->material().SetFloat("_EffectAmount", colorMedal ? 0.0f : 1.0f);
  }
  // The same rewards the result screen pays: jewels for the third medal, candy for the second, a key
  // where the record says so.
  if (Go_CashCurrency) Go_CashCurrency->SetActive(reward == 0 && subStageIndex == 2);
  if (Go_Key) Go_Key->SetActive(reward == 1);
  if (Go_Candy) Go_Candy->SetActive(subStageIndex == 1 && (reward == 0 || reward >= 2));
  if (Go_StoryCurrency) Go_StoryCurrency->SetActive(reward == 2);
}

void TycoonGameStart_MedalProgress::Set(int stageIndex) {
  const int earned = UserManager::GetStageSubIndex(stageIndex);
  if (Ps_Gage_left) Ps_Gage_left->SetFrame(earned >= 1 ? 1 : 0);
  if (Ps_Gage_right) Ps_Gage_right->SetFrame(earned >= 2 ? 1 : 0);
  for (int i = 0; i < 3; ++i) {
    if (!medals[i]) continue;
    int reward = -1;
    bool bonus = false;
    // An earned medal shows no reward, so its record is not needed for one.
    if (const auto row = TycoonStageDataLoader::LoadData(stageIndex, i); row && row->size() > 11) {
      bonus = tycoon_text::ParseInt((*row)[10]).value_or(0) != 0;
      if (i >= earned) reward = tycoon_text::ParseInt((*row)[11]).value_or(-1);
    }
    medals[i]->Set(i, bonus, reward, i < earned);
  }
}
