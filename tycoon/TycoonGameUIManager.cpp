/*
 * Runs the stage's treat buttons, its fail-rule icon and the spotlight shown on a failure.
 * Initialize decides which treats are visible, and a tap goes through UseTreat to the session,
 * which calls back when the treat may be spent. For a failure, FailEffect asks MaskPos where to
 * point: at a waiting customer, at a station found through the drop table, or at a neutral centre.
 * The failure view then receives the callback that carries the flow on.
 */
#include "tycoon/TycoonGameUIManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/ObjectResolution.h"
#include "shell/Screen.h"
#include "shell/StaticSetting.h"
#include "tycoon/PgBarWaitPet.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameFail.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/FoodItemController.h"
#include "tycoon/chapters/PlateServingPlace.h"

namespace {

// Replaces the z of each spotlight position, so the mask's layer does not depend on the depth of
// the object it points at.
constexpr float kMaskDepth = -200;
constexpr float kMessageDepth = -500;
// The special treat's edge correction when it stands alone in the first place.
constexpr float kAloneCorrectionX = 5;

engine::Vec3 WorldOf(const engine::GameObject* object) {
  return object ? object->transform()->position() : engine::Vec3{0, 0, 0};
}

void SetCount(engine::TextMesh* text, int count) {
  if (text) text->SetText(std::to_string(count));
}

// Which spot a thrown-away or burnt object points at.
enum class Spot { None, One, Two, Three, MeatBowl, PotatoBowl };

struct SpotRow {
  TycoonGameObjectTypeForDrop drop;
  Spot broken;
  Spot thrown;
};

// Broken and thrown-away objects may point at different places. Wood_Chapter1 gives One in both
// cases, while Paint_Chapter1 gives Two when thrown and None when broken, which ends at the
// neutral centre.
Spot SpotFor(TycoonGameObjectTypeForDrop drop, bool broken) {
  using D = TycoonGameObjectTypeForDrop;
  static constexpr SpotRow kTable[] = {
      {D::Paint_Chapter1, Spot::None, Spot::Two},
      {D::Wood_Chapter1, Spot::One, Spot::One},
      {D::SettingPlace_Chapter1, Spot::None, Spot::Three},
      {D::Meat_Chapter2, Spot::Three, Spot::Three},
      {D::Potato_Chapter2, Spot::Two, Spot::Two},
      {D::SettingPlaceMeat_Chapter2, Spot::None, Spot::MeatBowl},
      {D::SettingPlacePotato_Chapter2, Spot::None, Spot::PotatoBowl},
      {D::SettingPlace_Chapter3, Spot::None, Spot::One},
      {D::SmallPlants_Chapter3, Spot::None, Spot::Two},
      {D::Water_Chapter3, Spot::Three, Spot::None},
      {D::SettingPlace_Chapter5, Spot::None, Spot::One},
      {D::Sushi_Chapter5, Spot::None, Spot::Two},
      {D::Drink_Chapter5, Spot::Three, Spot::None},
      {D::ChickenReady_Chapter6, Spot::None, Spot::One},
      {D::ChickenFire_Chapter6, Spot::Two, Spot::Two},
      {D::Shrimp_Chapter6, Spot::Three, Spot::Three},
      {D::SettingPlaceShrimp_Chapter6, Spot::None, Spot::Three},
  };
  for (const SpotRow& row : kTable)
    if (row.drop == drop) return broken ? row.broken : row.thrown;
  return Spot::None;  // the dessert items and None
}

}  // namespace

const engine::HandlerTable& TycoonGameUIManager::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGameUIManager>(
      {{"CureOne", &TycoonGameUIManager::CureOne}, {"CureAll", &TycoonGameUIManager::CureAll}});
  return table;
}

void TycoonGameUIManager::Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void TycoonGameUIManager::Initialize(bool leaveMode, bool notUseTrashcanMode, bool dontFailMode) {
  // One icon stands for all three rules, and the first that holds picks the animation: leave gives
  // 0, the trashcan rule 1, don't-fail 2. Leave together with don't-fail therefore shows 0.
  const bool anyMode = leaveMode || notUseTrashcanMode || dontFailMode;
  if (anyMode && !StaticSetting::IsEnterBonusMode) {
    Show(Go_FailIcon, true);
    if (Ps_FailIcon) Ps_FailIcon->PlayAnim(leaveMode ? 0 : notUseTrashcanMode ? 1 : 2);
  } else {
    Show(Go_FailIcon, false);
  }

  // A live-ops stage shows both buttons even when the items are not otherwise usable; a tap still
  // needs one in stock.
  const bool on_one = TycoonCV::IsValidUseItem(TycoonItemType::CureOne) || StaticSetting::IsEnterLiveOpsToGame;
  const bool on_all = TycoonCV::IsValidUseItem(TycoonItemType::CureAll) || StaticSetting::IsEnterLiveOpsToGame;
  RefreshCureItemCount(on_one, on_all);

  const engine::Camera* camera = engine::Camera::main();
  // Canvases are placed relative to the camera: with a camera at z -1000 and a CanvasDepth of 100
  // they go to -900. Their x and y are kept.
  const float z = (camera ? camera->transform()->position().z : 0) + CanvasDepth;
  for (engine::Transform* canvas : Tf_CanvasUI) {
    if (!canvas) continue;
    const engine::Vec3 p = canvas->position();
    canvas->SetPosition({p.x, p.y, z});
  }

  const bool ownsTreat = UserManager::GetTycoonItemCount(TycoonItemType::CureOne) >= 1;
  if (Sk_ItemOne) Sk_ItemOne->state().SetAnimation(0, ownsTreat ? "waiting_full_one_on" : "waiting_full_one_off", true);
  if (Sk_ItemAll) Sk_ItemAll->state().SetAnimation(0, "waiting_full_all_off", true);
}

// The two buttons depend on each other: when only the all-customers treat is on, it takes the
// place of the single one. Counts are read afresh from the profile on each call.
void TycoonGameUIManager::RefreshCureItemCount(bool on_one, bool on_all) {
  if (on_all) {
    const int count = UserManager::GetTycoonItemCount(TycoonItemType::CureAll);
    // The edge correction applies only when the treat stands alone and at least one is owned.
    if (count >= 1 && !on_one && Go_ItemAll)
      if (auto* edge = Go_ItemAll->GetComponent<ObjectResolution>()) edge->CorrectionVector.x = kAloneCorrectionX;
    Show(Go_ItemAll, true);
    SetCount(Text_ItemAll, count);
  } else {
    Show(Go_ItemAll, false);
  }
  if (on_one) {
    Show(Go_ItemOne, true);
    SetCount(Text_ItemOne, UserManager::GetTycoonItemCount(TycoonItemType::CureOne));
  } else {
    // The target is the other button's own position, which does not move, so repeated refreshes
    // put the treat in the same place.
    if (on_all && Go_ItemAll && Go_ItemOne) Go_ItemAll->transform()->SetPosition(WorldOf(Go_ItemOne));
    Show(Go_ItemOne, false);
  }
}

void TycoonGameUIManager::RefreshCureItemCount() {
  // Visibility serves as the stored choice: a button that is active now stays on and only its
  // count is renewed.
  RefreshCureItemCount(Go_ItemOne && Go_ItemOne->activeInHierarchy(), Go_ItemAll && Go_ItemAll->activeInHierarchy());
}

void TycoonGameUIManager::CureOne() {
  // An empty stock ends the tap here, before the session is asked to serve anyone.
  if (UserManager::GetTycoonItemCount(TycoonItemType::CureOne) < 1) return;
  UseTreat(TycoonItemType::CureOne, nullptr);
}

void TycoonGameUIManager::CureAll() {
  if (UserManager::GetTycoonItemCount(TycoonItemType::CureAll) < 1) return;
  UseTreat(TycoonItemType::CureAll, nullptr);
}

// Makes no stock check of its own, unlike the tap handlers, so the caller has to know that a treat
// is there. The callback runs after the treat has been spent.
void TycoonGameUIManager::CureOneAuto(std::function<void()> callback) { UseTreat(TycoonItemType::CureOne, std::move(callback)); }

void TycoonGameUIManager::UseTreat(TycoonItemType type, std::function<void()> after) {
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (!session || !session->IsGame) return;
  const bool one = type == TycoonItemType::CureOne;
  // The session may call back after this manager is gone. The treat is then still spent and the
  // caller's callback still runs; only the label is skipped.
  engine::Ref<TycoonGameUIManager> self(this);
  // Spent only once the session reports that a customer was served.
  auto spend = [self, type, one, after = std::move(after)] {
    FrequencyFunction::OneShotAudio("Sounds/item_bowl_start");
    UserManager::UseTycoonItem(type);
    // Read after the item is used, so the label shows what is left: 3 owned becomes 2.
    if (self) SetCount(one ? self->Text_ItemOne : self->Text_ItemAll, UserManager::GetTycoonItemCount(type));
    if (after) after();
  };
  if (one)
    session->UseCureOneItem(WorldOf(Go_ItemOne), std::move(spend));
  else
    session->UseCureAllItem(WorldOf(Go_ItemAll), std::move(spend));
}

void TycoonGameUIManager::FailEffect(TycoonGameFailType type, TycoonGameObjectTypeForDrop drop_type,
                                     std::function<void()> effectComplete) {
  const bool above = type == TycoonGameFailType::Drop || type == TycoonGameFailType::Broken;
  // The message box sits a quarter of the screen height from the centre, above it for dropped or
  // burnt objects and below it otherwise. On a screen 1280 high that is y 320 or -320.
  const engine::Vec3 box{0, (above ? 0.25f : -0.25f) * static_cast<float>(Screen::height), kMessageDepth};
  if (!_tycoonFail) {
    // Without the spotlight the failure goes straight on to its offer.
    engine::Log::Warning("TycoonGameUIManager: no _tycoonFail; the failure is not shown");
    if (effectComplete) effectComplete();
    return;
  }
  _tycoonFail->Open(type, box, MaskPos(type, drop_type), std::move(effectComplete), FailShowSeconds);
}

engine::Vec3 TycoonGameUIManager::MaskPos(TycoonGameFailType failType, TycoonGameObjectTypeForDrop drop_type) const {
  const engine::Vec3 none{0, 0, kMaskDepth};
  if (failType == TycoonGameFailType::Leave) {
    const TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
    if (!spawner || spawner->Receivers.empty()) return none;
    // The front slot is the fallback when no customer's value is below 1. It may be null, which is
    // why chosen is tested after the loop.
    const Tycoon_Receiver* chosen = spawner->Receivers.front();
    float lowest = 1.0f;
    for (const Tycoon_Receiver* slot : spawner->Receivers) {
      if (!slot) continue;
      const float value = slot->PgBar_Wait.Value();
      // The strict comparison gives a tie to the earlier slot: values of 0.6, 0.2 and 0.2 choose
      // the second.
      if (value < lowest) {
        lowest = value;
        chosen = slot;
      }
    }
    if (!chosen) return none;
    const engine::Vec3 p = chosen->transform()->position();
    return {p.x, p.y, kMaskDepth};
  }
  if (failType == TycoonGameFailType::Drop || failType == TycoonGameFailType::Broken)
    return DropOrBrokenSpot(failType, drop_type);
  return none;
}

// Turns the table's spot into a scene position. An anchor that is not set gives the neutral centre
// instead of a null access.
engine::Vec3 TycoonGameUIManager::DropOrBrokenSpot(TycoonGameFailType failType,
                                                   TycoonGameObjectTypeForDrop drop_type) const {
  engine::Transform* anchor = nullptr;
  switch (SpotFor(drop_type, failType == TycoonGameFailType::Broken)) {
    case Spot::None: break;
    case Spot::One: anchor = Tf_1; break;
    case Spot::Two: anchor = Tf_2; break;
    case Spot::Three: anchor = Tf_3; break;
    // The cooking chapter's second bowl place of the side; a scene without that controller uses the
    // first spot.
    case Spot::MeatBowl:
    case Spot::PotatoBowl: {
      anchor = Tf_1;
      const TycoonGameManager* session = TycoonGameManager::Instance();
      // The cast gives null when another chapter's controller is running, and the first spot
      // chosen above then stands.
      auto* cooking = session ? dynamic_cast<FoodItemController*>(session->controller) : nullptr;
      if (!cooking) break;
      cooking->BindStations();
      const auto& places = drop_type == TycoonGameObjectTypeForDrop::SettingPlaceMeat_Chapter2 ? cooking->meat_setting_places
                                                                        : cooking->potato_setting_places;
      // Index 1 needs at least two places; with fewer the anchor becomes null and the neutral
      // centre is used.
      anchor = places.size() > 1 ? places[1]->transform() : nullptr;
      break;
    }
  }
  if (!anchor) return {0, 0, kMaskDepth};
  const engine::Vec3 p = anchor->position();
  return {p.x, p.y, kMaskDepth};
}

void TycoonGameUIManager::AutoCureOneEffect(engine::Vec3 target) {
  // Opens the mask alone, without the message box or a completion callback, so
  // CloseAutoCureOneEffect is its counterpart.
  if (_tycoonFail) _tycoonFail->JustMaskOpen(target, WorldOf(Go_ItemOne));
}

void TycoonGameUIManager::CloseAutoCureOneEffect() {
  if (_tycoonFail) _tycoonFail->JustMaskClose();
}
