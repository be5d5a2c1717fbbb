/*
 * Keeps the list of a house's furniture points and matches pets with them. Build creates the
 * points from the layout, and Initialize opens them by cleared quests before it places pets, since
 * random placement looks only at open points. Whether a point is taken is read from the point's
 * own usingPet, so no second record has to be kept in step. Random choices first draw from the
 * whole list and skip points that do not fit.
 */
#include "pets/PetInteractionManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "house/FriendLobbyManager.h"
#include "pets/PetAI.h"
#include "pets/PetInteractionItem.h"
#include "profile/UserManager.h"

namespace {

// After this many misses a visit is given up, even if a fitting point exists.
constexpr int kVisitDraws = 5;
// Start-up placement draws this many times before it picks among the open free points directly.
constexpr int kPlacementDraws = 8;

// Leaves reservations out; GetRandomInteractionPoint checks them itself, while start-up placement
// ignores them.
bool IsFree(const PetInteractionItem* point) { return point && point->IsOpen && !point->usingPet; }

}  // namespace

engine::Ref<PetInteractionManager> PetInteractionManager::cache_;

PetInteractionManager* PetInteractionManager::Instance() { return engine::CachedInstance(cache_); }

// Each pet gets its own draw against the probability, so the number placed varies from one start
// to the next.
void PetInteractionManager::Initialize(bool friendScene) {
  if (friendScene)
    SetValidFriendSceneInteraction();
  else
    SetValidInteraction();
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (engine::Random::Value() < PetCV::InteractionProbability) SetInteraction(pet);
}

// Sets the state both ways: a point whose quest is not cleared is closed, even if it was open
// before.
void PetInteractionManager::SetValidInteraction() {
  for (PetInteractionItem* point : Items)
    if (point) point->SetOpen(UserManager::IsClearQuest(point->MyQuestNumber));
}

// Without a FriendLobbyManager all the points are closed.
void PetInteractionManager::SetValidFriendSceneInteraction() {
  const FriendLobbyManager* visit = FriendLobbyManager::Instance();
  for (PetInteractionItem* point : Items)
    if (point) point->SetOpen(visit && visit->IsClearQuest(point->MyQuestNumber));
}

// Opens every point that shares the quest number and closes none.
void PetInteractionManager::FurnitureOpen(int questNumber) {
  for (PetInteractionItem* point : Items)
    if (point && point->MyQuestNumber == questNumber) point->SetOpen(true);
}

bool PetInteractionManager::AnyOpenFree() const {
  for (const PetInteractionItem* point : Items)
    if (IsFree(point)) return true;
  return false;
}

// Null does not prove that nothing fits. With 2 fitting points among 10, five draws all miss with
// a chance of 0.8^5, about 33%.
PetInteractionItem* PetInteractionManager::GetRandomInteractionPoint(PETCATEGORY category) {
  // Also covers an empty list, for which the draw below would have no valid index.
  if (!AnyOpenFree()) return nullptr;
  for (int draw = 0; draw < kVisitDraws; ++draw) {
    PetInteractionItem* point = Items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Items.size())))];
    if (IsFree(point) && !point->IsReservation && point->IsUseValid(category)) return point;
  }
  return nullptr;
}

// The chosen point still checks the pet's category. If it turns the pet away, no other point is
// tried and the pet stays where it was.
void PetInteractionManager::SetInteraction(PetAI* target) {
  if (!target || target->myPetCategory == PETCATEGORY::OthersBig || target->myPetCategory == PETCATEGORY::OthersSmall)
    return;
  // Guarantees at least one entry for the final pick below, because nothing in between takes or
  // closes a point.
  if (!AnyOpenFree()) return;
  // With one free point among 8, all eight draws miss with a chance of (7/8)^8, about 34%, and the
  // direct pick decides.
  for (int draw = 0; draw < kPlacementDraws; ++draw) {
    PetInteractionItem* point = Items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Items.size())))];
    if (!IsFree(point)) continue;
    point->SetInteraction(target, -1);
    return;
  }
  // Unlucky draws: one uniform pick among the open free points, so the loop always ends.
  std::vector<PetInteractionItem*> free;
  for (PetInteractionItem* point : Items)
    if (IsFree(point)) free.push_back(point);
  free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))]->SetInteraction(target, -1);
}

// The pointer is only compared until it is found among the scene's pets, so one to a pet no longer
// in the scene is never followed.
void PetInteractionManager::CancelInteraction(PetAI* pet, bool endRun) {
  if (!pet) return;
  for (PetAI* scenePet : engine::FindObjectsOfType<PetAI>())
    if (scenePet == pet) {
      pet->InteractionForceStop(endRun);
      return;
    }
}

void PetInteractionManager::AllCancelInteraction() {
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>()) pet->InteractionForceStop(true);
}

// Takes the first unused point in list order. That point still checks the pet's category, and if
// it refuses, the quest's other points are not tried.
void PetInteractionManager::SetForcedInteraction(int questNumber, PetAI* targetPet) {
  for (PetInteractionItem* point : Items)
    if (point && point->MyQuestNumber == questNumber && !point->usingPet) {
      point->SetInteraction(targetPet, 0);
      return;
    }
}

// True as well when no point is open.
bool PetInteractionManager::IsAllFurnitureUse() const { return !AnyOpenFree(); }

// A quest without points, or with closed ones only, also counts as in use.
bool PetInteractionManager::IsFurnitureUse(int questNumber) const {
  for (const PetInteractionItem* point : Items)
    if (IsFree(point) && point->MyQuestNumber == questNumber) return false;
  return true;
}

// The root comes back even when the layout has no points array; its manager then has an empty
// list.
engine::GameObject* PetInteractionManager::Build(const engine::Json& layout, engine::Vec3 origin) {
  auto* root = engine::GameObject::Create("PetInteractionManager");
  auto* manager = root->AddComponent<PetInteractionManager>();
  const engine::Json& floor = engine::json::Get(layout, "floor");
  const engine::Json& size = engine::json::Get(floor, "gridWorldSize");
  // A floor size that is not a pair falls back to 46, whose half is the 23 that the points add to
  // find their start node.
  const float width = size.is_array() && size.size() == 2 ? static_cast<float>(engine::json::ToDouble(size[0])) : 46;
  const float depth = size.is_array() && size.size() == 2 ? static_cast<float>(engine::json::ToDouble(size[1])) : 46;
  const engine::Json& points = engine::json::Get(layout, "interactionPoints");
  if (!points.is_array()) return root;
  int count = 0;
  for (const engine::Json& entry : points) {
    const engine::Json& at = engine::json::Get(entry, "position");
    const engine::Json& start = engine::json::Get(entry, "start");
    // A bad entry is skipped without raising count, so the object names run without gaps and the
    // number in the warning counts the points built so far.
    if (!at.is_array() || at.size() != 2 || !start.is_array() || start.size() != 2) {
      engine::Log::Warning("PetInteractionManager: interaction point " + std::to_string(count) + " has no position");
      continue;
    }
    // Positions are counted from the floor's corner, and the half step reaches the cell's centre:
    // on a floor 46 wide, 10 becomes -23 + 10 + 0.5 = -12.5 from the origin.
    auto* object = engine::GameObject::Create("PetInteractionItem_" + std::to_string(count++), root->transform());
    // The furniture's node centre; the pet's depth on it is the point's own.
    object->transform()->SetPosition(origin + engine::Vec3{-width / 2 + static_cast<float>(engine::json::ToDouble(at[0])) + 0.5f, 0,
                                                           -depth / 2 + static_cast<float>(engine::json::ToDouble(at[1])) + 0.5f});
    auto* point = object->AddComponent<PetInteractionItem>();
    point->interactionStartPoint = {static_cast<float>(engine::json::ToDouble(start[0])),
                                    static_cast<float>(engine::json::ToDouble(start[1]))};
    point->layer = engine::json::GetInt(entry, "layer");
    point->IsForcedPetFlipLeft = engine::json::GetBool(entry, "flipLeft");
    point->IsForcedPetFlipRight = engine::json::GetBool(entry, "flipRight");
    point->MyQuestNumber = engine::json::GetInt(entry, "quest");
    // The layout holds the enum's number, so reordering InteractionItemType would change what
    // existing layouts mean; the same goes for the categories below.
    point->MyType = static_cast<InteractionItemType>(engine::json::GetInt(entry, "type"));
    const engine::Json& categories = engine::json::Get(entry, "categories");
    // Without this array the point has no categories, and IsUseValid refuses every pet.
    if (categories.is_array())
      for (const engine::Json& category : categories)
        point->UsePossibleCategories.push_back(static_cast<PETCATEGORY>(static_cast<int>(engine::json::ToDouble(category))));
    if (engine::json::GetBool(entry, "toy")) {
      auto* toy = engine::GameObject::Create("Tf_BiteTarget", object->transform());
      toy->transform()->SetLocalPosition({0, 0.2f, -0.05f});
      point->Tf_BiteTarget = toy->transform();
    }
    // The layout's order becomes the list order, which decides the point that SetForcedInteraction
    // takes first.
    manager->Items.push_back(point);
  }
  return root;
}
