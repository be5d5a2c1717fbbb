/*
 * Start takes a routine in for an owning component, and the Wait methods file it by what it waits
 * for: a clock time, frames, a fixed step, the end of the frame or a predicate. The Run methods
 * are the separate phases of the frame. A queued wait shares ownership of the routine's state,
 * while named calls and delayed destroys refer to their targets through Ref.
 */
#pragma once
// Keeps the waiting routines and the delayed calls of one engine and resumes them in their phases.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class Engine;
class GameObject;

class Scheduler {
 public:
  // The engine is kept by reference and bound once, so it must outlive the scheduler.
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const std::shared_ptr<detail::RoutineState>& state);
  void StopAll(Component& owner);

  // Registration, called by the waits.
  void WaitGameSeconds(detail::RoutineState* state, double seconds);
  void WaitRealSeconds(detail::RoutineState* state, double seconds);
  void WaitFrames(detail::RoutineState* state, int frames);
  void WaitEndOfFrame(detail::RoutineState* state);
  void WaitFixedStep(detail::RoutineState* state);
  void WaitPredicate(detail::RoutineState* state, std::function<bool()> predicate);

  void AddInvoke(Component& owner, std::string handlerName, double seconds);
  void CancelInvoke(const Component& owner, std::string_view handlerName);  // empty name: all of it
  bool IsInvoking(const Component& owner, std::string_view handlerName) const;
  void AddDelayedDestroy(GameObject* object, double seconds);

  // Phases of the frame.
  void RunAfterFixedStep();
  void RunInvokes();
  void RunFrameWaits();
  void RunEndOfFrame();

  std::size_t WaitingCount() const;
  // Ends every routine at once (engine shutdown).
  void Clear();

 private:
  struct Waiting {
    std::shared_ptr<detail::RoutineState> state;
    std::int64_t readyFrame = 0;
  };
  // A heap alone does not keep insertion order among equal keys, hence the second key: two waits
  // for 2.0 s with orders 7 and 8 are told apart by the order, 7 being the earlier.
  struct Timed {
    double wake;
    std::int64_t order;  // keeps equal wake times in the order they were asked
    std::int64_t readyFrame;
    std::shared_ptr<detail::RoutineState> state;
  };
  struct Predicate {
    std::shared_ptr<detail::RoutineState> state;
    std::int64_t readyFrame;
    std::function<bool()> predicate;
  };
  struct Invoke {
    Ref<Component> owner;
    std::string handlerName;
    double due;
    std::int64_t readyFrame;
    // Lets a cancelled call be marked in place, without erasing it from the vector.
    bool cancelled = false;
  };

  // The waits hand in a raw pointer but the queues store shared_ptr; this bridges the two.
  std::shared_ptr<detail::RoutineState> Shared(detail::RoutineState* state) const;
  void Resume(const std::shared_ptr<detail::RoutineState>& state);
  void Finish(const std::shared_ptr<detail::RoutineState>& state);
  void PushTimed(std::vector<Timed>& heap, double wake, detail::RoutineState* state);
  // The caller picks the clock: `now` must be on the same time line as the wake times in `heap`,
  // scaled for gameTimed_ and real for realTimed_.
  void RunTimed(std::vector<Timed>& heap, double now);

  Engine& engine_;
  std::vector<Waiting> frameWaits_, frameScratch_;
  std::vector<Waiting> fixedWaits_, fixedScratch_;
  std::vector<Waiting> endOfFrameWaits_, endOfFrameScratch_;
  std::vector<Timed> gameTimed_, realTimed_, timedDeferred_;
  std::vector<Predicate> predicates_, predicateScratch_;
  std::vector<Invoke> invokes_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  bool inEndOfFrame_ = false;
  std::int64_t order_ = 0;
  std::int64_t fixedStepsRun_ = 0;
};

}  // namespace engine
