// The session's treats, which act on the customers of the spawner's slots.
#include <algorithm>
#include <vector>

#include "engine/Transform.h"
#include "tycoon/PgBarWaitPet.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

// Chooses the spawner slots that are waiting and sends a treat flying to them, with the slot's
// cure run as the landing step. The three public methods differ in which slots they take, which
// cure lands and when success is reported; Fly carries the flight for all three. Without a
// receiver spawner they return at once.
constexpr float kCureStartScale = 0.7f;
constexpr float kCureEndScale = 0.3f;

bool Waiting(const Tycoon_Receiver* slot) { return slot && slot->IsUse && !slot->IsAnimated; }

engine::Vec3 BarPosition(Tycoon_Receiver* slot) {
  engine::Transform* bar = slot->PgBar_Wait.transform();
  return bar ? bar->position() : slot->transform()->position();
}

// One treat flight to a slot, landing with land(slot) unless the slot has been destroyed meanwhile.
void Fly(TycoonGameManager& session, Tycoon_Receiver* slot, const char* skin, engine::Vec3 start,
         std::function<void(Tycoon_Receiver&)> land) {
  // The slot is told before the flight starts, so it knows of the treat while it is still in the
  // air.
  slot->WaitForCure();
  engine::Ref<Tycoon_Receiver> target(slot);
  auto landed = [target, land = std::move(land)] {
    if (Tycoon_Receiver* alive = target.get()) land(*alive);
  };
  // With no effect manager the landing runs immediately: the cure still happens, only without the
  // flight.
  if (session.effectManager)
    session.effectManager->PlayAbsorbingEffect(true, skin, start, BarPosition(slot), kCureStartScale, kCureEndScale,
                                               std::move(landed));
  else
    landed();
}

}  // namespace

void TycoonGameManager::UseCureOneItem(engine::Vec3 start, std::function<void()> UseSuccess) {
  if (!receiverSpawner) return;
  std::vector<Tycoon_Receiver*> slots = receiverSpawner->Receivers;
  // Sorts a copy, so the spawner's own order stays. A null slot counts as 0 and Waiting skips it:
  // values 5, null, 2 become null, 2, 5 and the slot with 2 is served.
  std::stable_sort(slots.begin(), slots.end(), [](const Tycoon_Receiver* a, const Tycoon_Receiver* b) {
    return (a ? a->PgBar_Wait.Value() : 0) < (b ? b->PgBar_Wait.Value() : 0);
  });
  const auto found = std::find_if(slots.begin(), slots.end(), Waiting);
  if (found == slots.end()) return;
  Fly(*this, *found, "CureOne", start, [UseSuccess = std::move(UseSuccess)](Tycoon_Receiver& slot) {
    slot.Cure();
    if (UseSuccess) UseSuccess();
  });
}

void TycoonGameManager::UseCureAllItem(engine::Vec3 start, std::function<void()> UseSuccess) {
  if (!receiverSpawner) return;
  bool served = false;
  for (Tycoon_Receiver* slot : receiverSpawner->Receivers) {
    if (!Waiting(slot)) continue;
    served = true;
    Fly(*this, slot, "CureAll", start, [](Tycoon_Receiver& target) { target.CureAll(); });
  }
  // Reported once for the whole batch and without waiting for the flights, unlike the single
  // treat, which reports on landing.
  if (served && UseSuccess) UseSuccess();
}

void TycoonGameManager::RetryCure() {
  if (!receiverSpawner) return;
  for (Tycoon_Receiver* slot : receiverSpawner->Receivers)
    if (Waiting(slot)) Fly(*this, slot, "CureAll", {0, 0, 0}, [](Tycoon_Receiver& target) { target.RetryCure(); });
}
