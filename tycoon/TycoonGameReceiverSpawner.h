#pragma once
// The customer spawner of a running stage. This first version holds the stage's game sequence (the
// continue offer counts its customers from it), the standing places of the scene's customer slots,
// the customers still to come and the all-out callback; the spawning and the routing of items arrive
// with the customers.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "tycoon/TycoonGamePetDestination.h"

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
  // Customers still to come in a stage limited by customers.
  int CreateCustomerCount = 0;
  // The customers the running spawn is limited to (0: no limit).
  int spawnLimit = 0;

  // Makes the standing places of slotCount customer slots.
  void SetSlots(int slotCount);
  void Initialize(const std::string& sequence);
  void GameStart();
  void RetryForCustomerCount(int count);
  void AddCustomerCount(int count) { CreateCustomerCount += count; }
  // Keeps callback only when none is kept.
  void SetCustomerAllOutCallback(std::function<void()> callback);
  void Pause(bool state) { IsPause = state; }
  void GameEnd();
};
