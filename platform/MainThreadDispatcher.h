#pragma once
// Runs work handed over from other threads (the cross-promotion library's callbacks) on the main
// thread. `enqueue` may be called from any thread; the queue is drained every frame by the one
// dispatcher, on the object "Plugins" that lives across scene loads.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

class MainThreadDispatcher : public engine::Component {
 public:
  // The dispatcher, made (with its object) when there is none; main thread only.
  static MainThreadDispatcher* Instance();
  static void CreateInstanceIfNeeded();

  // Safe from any thread. An action enqueued by a running action runs in the same frame.
  static void enqueue(std::function<void()> action);
  // Starts the routine on the dispatcher in the next drain.
  static void enqueue(engine::Routine routine);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Drops the queue and forgets the instance (a fresh engine starts without one).
  static void ResetForTests();

 private:
  static engine::Ref<MainThreadDispatcher> m_instance;
};
