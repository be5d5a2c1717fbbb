#pragma once
// The base of each chapter's station controller. This first version keeps what the session hands
// it: the stations' open flags, whether taps are taken, and the pause; the taps, the items in transit
// and the relays arrive with the stations.
#include <vector>

#include "engine/Component.h"

namespace engine {
class Camera;
}

class TycoonItemController : public engine::Component {
 public:
  // The camera taps are cast through, and the layer masks of tappable stations and finished items.
  engine::Camera* myCam = nullptr;
  int ReadyMask = 0;
  int CompleteMask = 0;
  bool IsValidController = false;
  bool IsPause = false;
  // Which of the chapter's optional stations this stage opens, as the session built them.
  std::vector<bool> stationFlags;

  void Initialize(const std::vector<bool>& values);
  void GameStart() { IsValidController = true; }
  void GameEnd() { IsValidController = false; }
  void Pause(bool state);

 protected:
  virtual void InitializeListener(const std::vector<bool>& values) { (void)values; }
  virtual void PauseListener(bool state) { (void)state; }
};
