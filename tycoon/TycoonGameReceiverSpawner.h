#pragma once
// The customer spawner of a running stage. It walks the stage's game sequence: a customer entry fills
// a free slot with the next pet of the player's roster and that entry's order, a pause entry waits
// before the next entry. A stage limited by customers stops after the last one and reports once the
// floor is empty. Items finished at the stations come here and are offered to the customers, least
// patient first; an item nobody takes can be thrown away with a double touch.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonGameObjectTypeForDrop.h"
#include "tycoon/TycoonGamePetDestination.h"
#include "tycoon/TycoonGameType.h"

class TycoonGameCompleteObjParent;
class Tycoon_Receiver;
struct TycoonCompleteItemInfo;
struct TycoonData;

class TycoonGameReceiverSpawner : public engine::Component {
 public:
  // The scene's spawner, or null outside a stage.
  static TycoonGameReceiverSpawner* Instance();

  // The standing places, one per customer slot, spread over the middle 55 % of the screen width.
  std::vector<TycoonGamePetDestination> destinationPos;
  bool IsSpawn = false;
  bool IsPause = false;
  int spawnedIndex = 0;
  int pastPetIndex = 0;
  // Run once when spawning has stopped and no customer is left.
  std::function<void()> CustomerAllOut;
  // The stage's sequence entries in compact form, in order.
  std::vector<std::string> GameSequence;
  const std::vector<std::string>& _GameSequence() const { return GameSequence; }
  // The customer slots, bound by the scene.
  std::vector<Tycoon_Receiver*> Receivers;
  // Customers still to come in a stage limited by customers.
  int CreateCustomerCount = 0;

  // Makes the standing places of slotCount customer slots.
  void SetSlots(int slotCount);
  void Initialize(const std::string& sequence);
  void GameStart();
  void RetryForCustomerCount(int count);
  void AddCustomerCount(int count) { CreateCustomerCount += count; }
  // Keeps callback only when none is kept.
  void SetCustomerAllOutCallback(std::function<void()> callback);
  // True when no customer is on the floor, counting one who has started to walk out as gone.
  bool IsEmptyCustomer() const;
  Tycoon_Receiver* GetReceiver() const;
  // A drawn free standing place, now taken; null when every place is taken.
  TycoonGamePetDestination* ValidPosition();
  void CreateReceiver(TycoonGameType gameType, TycoonGameMode mode, int stageIndex, int stageSubIndex,
                      const TycoonData& table);
  void ReleaseReceiver(int destination_index);

  // A station offers a finished item to the customers; infoListRemoveCallback(true) takes it off the
  // station's list.
  void Receive(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj,
               const std::function<void(bool)>& infoListRemoveCallback);
  // A touch on an item nobody took: the second touch of a double touch throws it away.
  void ClearFailListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj,
                         const std::function<void(bool)>& infoListRemoveCallback);
  // The failure picture of a thrown-away item in the stage's chapter.
  TycoonGameObjectTypeForDrop DropType(const TycoonCompleteItemInfo& info) const;

  void Pause(bool state);
  // Spawning stops and every customer is sent away at once.
  void GameEnd();

 private:
  engine::Routine Spawning(int count);
  void StartSpawning(int count);
  bool AnySlotInUse() const;
  bool AnySlotFree() const;
};
