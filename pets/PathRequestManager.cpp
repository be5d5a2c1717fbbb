/*
 * Serves path requests one at a time. RequestPath appends to the queue, TryProcessNext moves the
 * front request into currentPathRequest and starts it on the Pathfinding component, and
 * FinishedProcessingPath answers its callback and starts the next. isProcessingPath stays set from
 * the start of a search until its callback has returned, which is what holds the others back.
 */
#include "pets/PathRequestManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "pets/Pathfinding.h"

namespace {
engine::Ref<PathRequestManager> instance;
}

PathRequestManager* PathRequestManager::Instance() { return engine::CachedInstance(instance); }

void PathRequestManager::Awake() { pathfinding = GetComponent<Pathfinding>(); }

void PathRequestManager::OnDisable() {
  if (!isProcessingPath && pathRequestQueue.empty()) return;
  engine::Log::Warning("PathRequestManager: the path service stopped; its pending path requests fail");
  // The requests are moved out and the state is reset before a callback runs, so the loop walks a
  // list that callbacks cannot change.
  std::deque<PathRequest> pending = std::move(pathRequestQueue);
  pathRequestQueue.clear();
  if (currentPathRequest) pending.push_front(std::move(*currentPathRequest));
  currentPathRequest.reset();
  isProcessingPath = false;
  for (PathRequest& request : pending)
    if (request.callback) request.callback({}, false);
}

void PathRequestManager::RequestPath(engine::Vec3 pathStart, engine::Vec3 pathEnd, Callback callback, bool IsForcedMove) {
  PathRequestManager* manager = Instance();
  if (!manager) {
    engine::Log::Warning("PathRequestManager: no path service in this scene; the path request fails");
    if (callback) callback({}, false);
    return;
  }
  manager->pathRequestQueue.push_back({pathStart, pathEnd, std::move(callback), IsForcedMove});
  manager->TryProcessNext();
}

void PathRequestManager::TryProcessNext() {
  if (isProcessingPath || pathRequestQueue.empty()) return;
  currentPathRequest = std::move(pathRequestQueue.front());
  pathRequestQueue.pop_front();
  isProcessingPath = true;
  if (!pathfinding) pathfinding = GetComponent<Pathfinding>();
  if (!pathfinding) {
    // FinishedProcessingPath calls TryProcessNext again, so without a Pathfinding component the
    // rest of the queue fails in the same way.
    FinishedProcessingPath({}, false);
    return;
  }
  pathfinding->StartFindPath(currentPathRequest->pathStart, currentPathRequest->pathEnd, currentPathRequest->IsForcedMove);
}

void PathRequestManager::FinishedProcessingPath(const std::vector<engine::Vec3>& path, bool success) {
  // The callback may queue the next walk; it is taken first so that request is not the current one.
  std::optional<PathRequest> finished = std::move(currentPathRequest);
  currentPathRequest.reset();
  if (finished && finished->callback) finished->callback(path, success);
  // Cleared after the callback, so a request made inside it joins the back of the queue instead of
  // starting ahead of those waiting.
  isProcessingPath = false;
  TryProcessNext();
}
