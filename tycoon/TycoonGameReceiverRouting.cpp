// The spawner's routing of finished items to the customers, and the discard of items nobody took.
#include <algorithm>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonGameCompleteObjParent.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonText.h"
#include "tycoon/Tycoon_Receiver.h"
#ifdef QUILLBIT_DEV_TOOLS
#include "tycoon/TycoonTest.h"
#endif

namespace {

using C = TycoonCompleteItemType;
using D = TycoonGameObjectTypeForDrop;

constexpr float kPotStartScale = 2.1f;
constexpr float kComboZ = -350;

// Tells the two kinds of a chapter 2 or 4 dish apart: "1|1|0|0|0|0" gives true (meat or waffle),
// "0|1|0|0|0|0" false (potato or pancake).
bool FirstFieldIsOne(const std::string& data) {
  const std::vector<std::string_view> fields = tycoon_text::Split(data, '|');
  return !fields.empty() && tycoon_text::ParseInt(fields[0]) == 1;
}

// Whether the chapter lets a player throw this kind of item away.
bool Discardable(TycoonGameType chapter, C type) {
  // Chapter 1 lists what must stay, while the other chapters list what may go, so a new item type
  // is discardable in chapter 1 unless it is added here.
  switch (chapter) {
    case TycoonGameType::FixGame: return type != C::Nail && type != C::Screw && type != C::Rope_chapter1;
    case TycoonGameType::CookGame: return type == C::SettingItem_chapter2;
    case TycoonGameType::PlantsGame: return type == C::SettingItem_chapter3 || type == C::SmallPlants_chapter3;
    case TycoonGameType::DessertGame: return type == C::SettingItem_chapter4;
    case TycoonGameType::SeafoodGame: return type == C::SettingItem_chapter5 || type == C::Rice_chapter5;
    case TycoonGameType::GardenPartyGame: return type == C::Chicken_chapter6 || type == C::Shrimp_chapter6;
    default: return false;
  }
}

// The whole text is compared, so only a dish with its bowl and nothing else matches; "1|1|1|0|0|0"
// already holds raw material and does not.
bool EmptyBowl(const std::string& data) { return data == "1|1|0|0|0|0" || data == "0|1|0|0|0|0"; }

// Stages in which a served empty bowl is protected from the trash.
bool ProtectsEmptyBowls(int stageIndex) {
  // Protects the stages below the first limit and the 20 stages just before the second. If the
  // second limit were 80, stages 60 to 79 would be covered and 80 would not.
  return stageIndex < TycoonCV::FoodBowlAutoSettingStageIndex ||
         (stageIndex >= TycoonCV::DessertBowlAutoSettingStageIndex - 20 &&
          stageIndex < TycoonCV::DessertBowlAutoSettingStageIndex);
}

}  // namespace

// Offers the item to one customer after another and stops at the first who takes it. Only when
// nobody does is the touch passed on to ClearFailListener as a possible discard.
void TycoonGameReceiverSpawner::Receive(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj,
                                        const std::function<void(bool)>& infoListRemoveCallback) {
  // A sorted copy, so the order of Receivers, which slot selection walks, is not disturbed.
  std::vector<Tycoon_Receiver*> slots;
  for (Tycoon_Receiver* slot : Receivers)
    if (slot) slots.push_back(slot);
  // The lowest wait bar comes first. The stable sort keeps slot order between equal bars, so the
  // choice is repeatable.
  std::stable_sort(slots.begin(), slots.end(), [](const Tycoon_Receiver* a, const Tycoon_Receiver* b) {
    return a->PgBar_Wait.Value() < b->PgBar_Wait.Value();
  });
  const float startScale = info.type == C::SettingItem_chapter3 ? kPotStartScale : 1.0f;
  engine::GameObject* target = info.Go_Target.get();
  const engine::Vec3 position = target ? target->transform()->position() : engine::Vec3{};
  // Worked out before the offers, so the score call need not read info after the callback has
  // taken the item off the station's list.
  const int gold = TycoonCV::GetObjectGoldValue(info.type, info.data);

  bool anyTaken = false;
  for (Tycoon_Receiver* slot : slots) {
    bool taken = false;
    const engine::Vec3 comboPosition = [slot] {
      engine::Transform* start = slot->EffectStart ? slot->EffectStart : slot->transform();
      const engine::Vec3 world = start->position();
      // Takes the start point's own height offset away again: a world y of 300 with a local y of
      // 120 gives 180. The depth is fixed.
      return engine::Vec3{world.x, world.y - start->localPosition().y, kComboZ};
    }();
    slot->Receive(position, info.type, info.data,
                  [&](engine::Vec3 effectStart, bool complete, bool receiveTaken, float waitValue) {
                    // The slot has to answer before its Receive returns, because taken is read
                    // right after the call and the lambda holds references to locals. A slot that
                    // does not answer counts as a refusal.
                    taken = receiveTaken;
                    if (receiveTaken) {
#ifdef QUILLBIT_DEV_TOOLS
                      if (TycoonTest* harness = TycoonTest::Instance()) harness->clearCount += 1;
#endif
                      if (callbackObj) callbackObj->ReceiveSuccessListener();
                      if (infoListRemoveCallback) infoListRemoveCallback(true);
                    } else {
                      // This can run several times for one item, once for each customer who
                      // answers with a refusal before another takes it.
                      if (callbackObj) callbackObj->ReceiveFailListener();
                      if (infoListRemoveCallback) infoListRemoveCallback(false);
                    }
                    TycoonGameManager* session = TycoonGameManager::Instance();
                    // Refusals are reported too; receiveTaken tells the score manager which case
                    // it is.
                    if (session && session->scoreManager)
                      session->scoreManager->ReceiveSuccess(effectStart, complete, receiveTaken, waitValue, gold,
                                                            comboPosition);
                  },
                  startScale);
    if (taken) {
      anyTaken = true;
      break;
    }
  }
  if (!anyTaken) ClearFailListener(info, callbackObj, infoListRemoveCallback);
}

void TycoonGameReceiverSpawner::ClearFailListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj,
                                                  const std::function<void(bool)>& infoListRemoveCallback) {
  TycoonGameManager* session = TycoonGameManager::Instance();
  // Leaves before ValidDrop, so touching an item that cannot be discarded does not arm a double
  // touch.
  if (!session || !Discardable(session->GameType(), info.type)) return;
  if (ProtectsEmptyBowls(session->StageIndex) && EmptyBowl(info.data)) {
    // The touch still arms (or completes) the double touch, but the bowl stays.
    info.ValidDrop();
    return;
  }
  // The first touch ends here and the item stays; only a completed double touch goes on.
  if (!info.ValidDrop()) return;
  // The drop type is read from info before the next callback takes the item off the list.
  if (callbackObj) callbackObj->DeleteCallback(DropType(info));
  if (infoListRemoveCallback) infoListRemoveCallback(true);
}

// ClearFailListener passes only discardable types, so two outcomes per chapter are enough: in
// chapter 1 whatever is not paint is a setting place item. Chapters 2 and 4 use one item type for
// both dishes and decide by the first field of the text. Chapter 6 gets None.
TycoonGameObjectTypeForDrop TycoonGameReceiverSpawner::DropType(const TycoonCompleteItemInfo& info) const {
  const TycoonGameManager* session = TycoonGameManager::Instance();
  switch (session ? session->GameType() : TycoonGameType::None) {
    case TycoonGameType::FixGame: return info.type == C::Paint ? D::Paint_Chapter1 : D::SettingPlace_Chapter1;
    case TycoonGameType::CookGame:
      return FirstFieldIsOne(info.data) ? D::SettingPlaceMeat_Chapter2 : D::SettingPlacePotato_Chapter2;
    case TycoonGameType::PlantsGame:
      return info.type == C::SettingItem_chapter3 ? D::SettingPlace_Chapter3 : D::SmallPlants_Chapter3;
    case TycoonGameType::DessertGame:
      return FirstFieldIsOne(info.data) ? D::SettingPlaceWaffle_Chapter4 : D::SettingPlacePancake_Chapter4;
    case TycoonGameType::SeafoodGame:
      return info.type == C::SettingItem_chapter5 ? D::SettingPlace_Chapter5 : D::Sushi_Chapter5;
    default: return D::None;
  }
}
