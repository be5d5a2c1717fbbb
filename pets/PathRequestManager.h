#pragma once
// The queue of path searches of a house scene: requests are served first in, first out, one search
// at a time, each reported one frame after it started, so at most one finishes per frame.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Pathfinding;

class PathRequestManager : public engine::Component {
 public:
  using Callback = std::function<void(const std::vector<engine::Vec3>&, bool)>;

  struct PathRequest {
    engine::Vec3 pathStart;
    engine::Vec3 pathEnd;
    Callback callback;
    bool IsForcedMove = false;
  };

  static PathRequestManager* Instance();

  void Awake() override;
  // A deactivated or destroyed path service ends its search; every request it holds is answered
  // with failure rather than never.
  void OnDisable() override;

  // Queues a search; in a scene without the path service the callback gets (empty, false) at once.
  static void RequestPath(engine::Vec3 pathStart, engine::Vec3 pathEnd, Callback callback, bool IsForcedMove);
  void FinishedProcessingPath(const std::vector<engine::Vec3>& path, bool success);

  bool IsProcessingPath() const { return isProcessingPath; }
  std::size_t QueueCount() const { return pathRequestQueue.size(); }

 private:
  void TryProcessNext();

  std::deque<PathRequest> pathRequestQueue;
  std::optional<PathRequest> currentPathRequest;
  Pathfinding* pathfinding = nullptr;
  bool isProcessingPath = false;
};
