#pragma once
// The customer spawner of a running stage. This first version holds the stage's game sequence, which
// the continue offer reads to count the customers it brings back; the spawning itself arrives with
// the session.
#include <string>
#include <vector>

#include "engine/Component.h"

class TycoonGameReceiverSpawner : public engine::Component {
 public:
  // The scene's spawner, or null outside a stage.
  static TycoonGameReceiverSpawner* Instance();

  // The stage's sequence entries in compact form, in order.
  std::vector<std::string> GameSequence;
};
