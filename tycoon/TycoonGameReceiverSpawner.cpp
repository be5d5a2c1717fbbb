/*
 * Brings customers onto the floor by walking the stage's sequence in one routine. GameStart and
 * RetryForCustomerCount start Spawning, which waits for a free slot or for a pause to pass and
 * lets CreateReceiver pair a slot, a standing place and a pet. Slots and sequence must be set up
 * before the start. The sequence and pet positions are members, so a retry goes on from where the
 * last walk stopped. When spawning ends, the routine waits for the slots to empty and then runs
 * the stored callback once.
 */
#include "tycoon/TycoonGameReceiverSpawner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "pets/PetManager.h"
#include "shell/Utilities.h"
#include "tycoon/TycoonCombo.h"
#include "tycoon/TycoonData.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonHarness.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonRetryType.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {
engine::Ref<TycoonGameReceiverSpawner> instance;

constexpr double kEmptyFloorCheck = 0.1;
// A pause this long or longer is never skipped by the combo.
constexpr int kUnskippablePause = 1000;

}  // namespace

TycoonGameReceiverSpawner* TycoonGameReceiverSpawner::Instance() { return engine::CachedInstance(instance); }

// The places run evenly from edge to edge around 0: on a screen 1000 wide, three slots stand at
// -275, 0 and 275. A single slot stands at 0, which also avoids dividing by zero.
void TycoonGameReceiverSpawner::SetSlots(int slotCount) {
  // ValidPosition hands out pointers into this vector, so a rebuild makes those still held
  // invalid.
  destinationPos.clear();
  const float width = 0.55f * static_cast<float>(engine::Screen::width);
  for (int i = 0; i < slotCount; ++i)
    destinationPos.emplace_back(i, slotCount > 1 ? width / static_cast<float>(slotCount - 1) * static_cast<float>(i) - width / 2 : 0);
}

void TycoonGameReceiverSpawner::Initialize(const std::string& sequence) {
  TycoonStageDataLoader::LoadTycoonData(sequence, GameSequence);
  // A player without pets gets customers without one, as under the developer harness.
  const int pets = PetManager::PetCount();
  pastPetIndex = pets > 0 ? Utilities::RandomValue(0, pets) : 0;
}

void TycoonGameReceiverSpawner::GameStart() {
  // A second start is ignored, since two routines would walk the same index and customer count.
  if (IsSpawn) return;
  IsSpawn = true;
  StartSpawning(0);
}

void TycoonGameReceiverSpawner::RetryForCustomerCount(int count) {
  if (IsSpawn) return;
  IsSpawn = true;
  StartSpawning(count);
}

void TycoonGameReceiverSpawner::StartSpawning(int count) { StartCoroutine(Spawning(count)); }

void TycoonGameReceiverSpawner::SetCustomerAllOutCallback(std::function<void()> callback) {
  if (!CustomerAllOut) CustomerAllOut = std::move(callback);
}

bool TycoonGameReceiverSpawner::IsEmptyCustomer() const {
  for (const Tycoon_Receiver* slot : Receivers)
    if (slot && slot->IsUse_ImmediatlyCheck) return false;
  return true;
}

bool TycoonGameReceiverSpawner::AnySlotInUse() const {
  for (const Tycoon_Receiver* slot : Receivers)
    if (slot && slot->IsUse) return true;
  return false;
}

bool TycoonGameReceiverSpawner::AnySlotFree() const {
  for (const Tycoon_Receiver* slot : Receivers)
    if (slot && !slot->IsUse) return true;
  return false;
}

// A slot that is out of use but still animating is passed over.
Tycoon_Receiver* TycoonGameReceiverSpawner::GetReceiver() const {
  for (Tycoon_Receiver* slot : Receivers)
    if (slot && !slot->IsUse && !slot->IsAnimated) return slot;
  return nullptr;
}

TycoonGamePetDestination* TycoonGameReceiverSpawner::ValidPosition() {
  bool anyFree = false;
  for (const TycoonGamePetDestination& place : destinationPos) anyFree = anyFree || !place.IsUse;
  // The drawing loop below ends only on a free place, so with every place taken it would never
  // return.
  if (!anyFree) return nullptr;
  const int count = static_cast<int>(destinationPos.size());
  while (true) {
    TycoonGamePetDestination& place = destinationPos[static_cast<std::size_t>(Utilities::RandomValue(0, count))];
    if (place.IsUse) continue;
    place.IsUse = true;
    return &place;
  }
}

void TycoonGameReceiverSpawner::CreateReceiver(TycoonGameType gameType, TycoonGameMode mode, int stageIndex,
                                               int stageSubIndex, const TycoonData& table) {
  // The slot is looked up first because ValidPosition marks its place as taken; the other way
  // round, a missing slot would leave a place blocked with no customer on it.
  Tycoon_Receiver* slot = GetReceiver();
  if (!slot) return;
  TycoonGamePetDestination* place = ValidPosition();
  if (!place) {
    engine::Log::Warning("TycoonGameReceiverSpawner: a free slot but no free standing place; no customer comes");
    return;
  }
  const int pets = PetManager::PetCount();
  Pet* pet = nullptr;
  if (!TycoonHarnessPresent() && pets > 0) pet = PetManager::Pets[static_cast<std::size_t>(pastPetIndex % pets)].get();
  slot->In(gameType, mode, stageIndex, stageSubIndex, pet, *place, table);
  // Pets come in roster order and wrap round: with three pets, 2 is followed by 0.
  pastPetIndex = pets > 0 ? (pastPetIndex + 1) % pets : 0;
}

void TycoonGameReceiverSpawner::ReleaseReceiver(int destination_index) {
  if (destination_index >= 0 && destination_index < static_cast<int>(destinationPos.size()))
    destinationPos[static_cast<std::size_t>(destination_index)].IsUse = false;
}

// Each entry first sets a delay and, for a customer, fills a slot; the inner loop then waits that
// delay out and moves the index on. A count of 1 or more limits this run to that many customers,
// while 0 takes the stage's own limit.
engine::Routine TycoonGameReceiverSpawner::Spawning(int count) {
  TycoonGameManager* session = TycoonGameManager::Instance();
  double t = engine::Time::time();
  double paused = 0;
  double delay = 0;
  int spawned = 0;
  int emptyChecks = 0;
  // A retry brings exactly the customers it was asked for.
  CreateCustomerCount = count >= 1 ? count : (session ? session->LimitCustomerCount() : 0);
  // Entries walked within the current fixed step: a sequence of zero-length entries must not spin.
  std::size_t walked = 0;

  while (IsSpawn && !GameSequence.empty()) {
    if (spawnedIndex < 0 || spawnedIndex >= static_cast<int>(GameSequence.size())) spawnedIndex = 0;
    const TycoonData entry = TycoonStageDataLoader::ConvertToTycoonData(GameSequence[static_cast<std::size_t>(spawnedIndex)]);
    const bool isPause = entry.type == 1;
    if (isPause) {
      delay = entry.waitTime;
      if (entry.waitTime < 0) {
        // A length that does not read lasts one fixed step.
        engine::Log::Warning("TycoonGameReceiverSpawner: sequence entry " + std::to_string(spawnedIndex) +
                             " is a pause without a length; it lasts one step");
        delay = 0;
      }
      TycoonCombo* combo = session && session->scoreManager ? session->scoreManager->comboSystem : nullptr;
      // A waiting combo flag is used up by the first pause shorter than 1000, which is then
      // skipped. A pause of 1000 or more runs in full and leaves the flag for a later one.
      if (entry.waitTime < kUnskippablePause && combo && combo->IsNextAppearPetWasNoWait) {
        combo->IsNextAppearPetWasNoWait = false;
        delay = 0;
      }
    } else {
      delay = 0;
      while (!AnySlotFree()) {
        co_await engine::FixedStep();
        walked = 0;
      }
      if (session) {
        --CreateCustomerCount;
        const TycoonGameMode mode = session->scoreManager ? session->scoreManager->gameMode : TycoonGameMode::ScoreMode;
        CreateReceiver(session->GameType(), mode, session->StageIndex, session->StageSubIndex, entry);
      }
      ++spawned;
      // The inner loop still runs after this, so the index already points past the last customer
      // when the walk ends.
      if (count >= 1 && spawned >= count) IsSpawn = false;
    }

    bool stop = false;
    while (true) {
      if (IsPause) {
        paused += engine::Time::fixedDeltaTime();
      } else {
        const double now = engine::Time::time();
        // Time counts from the end of the previous entry: a pause of 5 with 2 seconds paused ends
        // once more than 7 have passed. The comparison is strict, so even a delay of 0 waits a
        // step if the clock has not moved.
        if (now - t > delay + paused) {
          paused = 0;
          t = now;
          emptyChecks = 0;
          ++spawnedIndex;
          TycoonGameScoreManager* score = session ? session->scoreManager : nullptr;
          // Tested after each entry, so customers added before the count reaches 0 keep the walk
          // going. Other retry types ignore the count.
          if (score && score->MyRetryType == TycoonRetryType::CustomerOut && CreateCustomerCount <= 0) stop = true;
          if (spawnedIndex >= static_cast<int>(GameSequence.size())) spawnedIndex = 0;
          break;
        }
        // Looks at the floor about every 0.1 seconds of a pause entry; after 0.25 seconds three
        // checks are due. An empty floor drops the rest of the delay, so the player does not wait
        // with nobody to serve.
        if (isPause && (now - t) / kEmptyFloorCheck > emptyChecks) {
          ++emptyChecks;
          if (IsEmptyCustomer()) delay = 0;
        }
      }
      co_await engine::FixedStep();
      walked = 0;
    }
    if (stop) break;
    // A whole lap without waiting gives up one step, so the game keeps running.
    if (++walked >= GameSequence.size()) {
      co_await engine::FixedStep();
      walked = 0;
    }
  }

  if (!CustomerAllOut) co_return;
  while (AnySlotInUse()) co_await engine::FixedStep();
  // Moved out and cleared before the call, so the callback can store a new one for the next run.
  std::function<void()> callback = std::move(CustomerAllOut);
  CustomerAllOut = nullptr;
  if (spawnedIndex >= static_cast<int>(GameSequence.size())) spawnedIndex = 0;
  // Must be false before the callback runs, or a retry started from it would be ignored.
  IsSpawn = false;
  callback();
}

void TycoonGameReceiverSpawner::Pause(bool state) {
  IsPause = state;
  for (Tycoon_Receiver* slot : Receivers)
    if (slot) slot->Pause(state);
}

void TycoonGameReceiverSpawner::GameEnd() {
  // Stopping the routine first means no new customer appears while the slots are cleared, and
  // CustomerAllOut is not run by their leaving.
  StopAllCoroutines();
  IsSpawn = false;
  for (Tycoon_Receiver* slot : Receivers)
    if (slot) slot->Out(true, false);
}
