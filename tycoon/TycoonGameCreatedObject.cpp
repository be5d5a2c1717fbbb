/*
 * Shows an item and flies it into its slot, then reports each outcome through OnResetAndHide with
 * MyIndex and a hide flag. A refusal keeps the item and may also start a guide, for which the
 * customers' open orders are searched.
 */
#include "tycoon/TycoonGameCreatedObject.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "house/SpriteSwitcher.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {
// A small plant with its pot, the order the guide answers.
constexpr const char* kSmallPlantInPot = "-1|0|0|0|-1|0|1";
}  // namespace

void TycoonGameCreatedObject::ExposureItem(int upgrade_sprite_level, engine::Vec3 end, bool isPlayCreatSound) {
  // The packed sprite takes precedence; spriteSwitcher is used only when it is unset.
  if (Ps_MyImage)
    Ps_MyImage->SetFrame(upgrade_sprite_level);
  else if (spriteSwitcher)
    spriteSwitcher->SwitchSprite(upgrade_sprite_level);
  ExposureItemBroadCast();
  if (isPlayCreatSound) FrequencyFunction::OneShotAudio("Sounds/bell_done_short");
  // The old flight is handed in and the new one stored, so PauseMove acts on the latest.
  move_ = tycoon_station::FlyOut(this, myCollider, move_, end, ExposureMoveSeconds);
}

void TycoonGameCreatedObject::PauseMove(bool state) { tycoon_station::PauseFlight(move_, state); }

void TycoonGameCreatedObject::ReceiveFailListener() {
  ResetAndHide(false);
  if (MyCompleteType != TycoonCompleteItemType::SmallPlants_chapter3 || IsSetSkin) return;
  TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (!spawner || !session) return;
  for (Tycoon_Receiver* customer : spawner->Receivers) {
    if (!customer || !customer->IsUse) continue;
    for (const TycoonGameQuestionData& order : customer->QuestionData) {
      // The whole text must match, so a different order, or one already served, is passed over.
      if (order.success || order.data != kSmallPlantInPot) continue;
      session->GuideOn(TycoonObjectType::PLANT_small_flowerpot, 0);
      return;
    }
  }
}
