/*
 * Runs coroutines and delayed calls from the engine's frame. Start ties a coroutine to a shared
 * RoutineState and resumes it at once; a wait then files that state in a list or heap, and the Run
 * methods later take it out and Resume it. Started routines end through Finish, which leaves their
 * wait entries behind, so the passes skip states that are no longer alive. Waits carry the frame
 * or step at which they become ready, which keeps a wait filed during a pass from being served in
 * that same pass.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
// The standard heap functions keep the greatest element in front, so comparing by "later" puts the
// earliest wake there. Equal wakes come out in the order they were filed.
bool Later(const auto& a, const auto& b) { return a.wake > b.wake || (a.wake == b.wake && a.order > b.order); }
}  // namespace

Scheduler::~Scheduler() { Clear(); }

std::shared_ptr<detail::RoutineState> Scheduler::Shared(detail::RoutineState* state) const {
  return state->shared_from_this();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  // Release takes the frame away from `routine`, so from here on this class must destroy it,
  // including on the early return below.
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  if (!owner.gameObject()->activeInHierarchy() || !owner.IsAlive()) {
    Log::Warning("routine not started: '" + owner.name() + "' is inactive");
    handle.destroy();
    return {};
  }
  auto state = std::make_shared<detail::RoutineState>();
  state->owner = &owner;
  state->top = handle;
  state->leaf = handle;
  // Must be set before Resume: a wait finds its state through the promise and gives up when there
  // is none.
  handle.promise().state = state.get();
  state->ownerIndex = owner.routines_.size();
  owner.routines_.push_back(state);
  RoutineHandle result(state);
  Resume(state);
  return result;
}

void Scheduler::Resume(const std::shared_ptr<detail::RoutineState>& state) {
  // A routine can reach this while it is already on the call stack, and resuming a coroutine that
  // is not suspended is undefined.
  if (!state->alive || state->running) return;
  state->running = true;
  state->leaf.resume();
  state->running = false;
  // Only the outermost frame being done counts as the end; a nested routine that ends passes
  // control to its parent without coming back here. A failure or a stop made during the run is
  // also cleaned up now that nothing is executing.
  if (state->failed || !state->alive || (state->top && state->top.done())) Finish(state);
}

void Scheduler::Finish(const std::shared_ptr<detail::RoutineState>& state) {
  // Set even when the routine is running, so that Resume sees it afterwards and calls Finish again
  // to free the frame.
  state->alive = false;
  if (state->running) return;  // the routine stopped itself; its frame goes when it suspends
  if (Component* owner = state->owner) {
    auto& list = owner->routines_;
    const std::size_t index = state->ownerIndex;
    if (index < list.size() && list[index] == state) {
      // The last entry fills the gap and takes over its index: with four routines, finishing index
      // 1 moves the one at index 3 there. Removal is cheap, but the list does not keep its order.
      list[index] = std::move(list.back());
      list[index]->ownerIndex = index;
      list.pop_back();
    }
    state->owner = nullptr;
  }
  if (auto top = state->top) {
    // Cleared before the destroy, because destructors of the routine's locals may lead back into
    // Finish, which must then find no frame. An awaited temporary Routine lives in its parent's
    // frame, so destroying the top one takes the nested ones along.
    state->top = nullptr;
    state->leaf = nullptr;
    top.destroy();
  }
}

void Scheduler::Stop(const std::shared_ptr<detail::RoutineState>& state) {
  if (state) Finish(state);
}

void Scheduler::StopAll(Component& owner) {
  if (owner.routines_.empty()) return;
  // Works on a copy, since Finish reorders and shrinks the owner's list.
  auto routines = owner.routines_;
  for (const auto& state : routines) Finish(state);
}

void Scheduler::Clear() {
  // RoutineState does not destroy its coroutine frame by itself, so waiting routines are finished
  // before the lists let go of them.
  for (auto* list : {&frameWaits_, &fixedWaits_, &endOfFrameWaits_})
    for (auto& waiting : *list) Finish(waiting.state);
  for (auto* heap : {&gameTimed_, &realTimed_})
    for (auto& timed : *heap) Finish(timed.state);
  for (auto& predicate : predicates_) Finish(predicate.state);
  frameWaits_.clear();
  fixedWaits_.clear();
  endOfFrameWaits_.clear();
  gameTimed_.clear();
  realTimed_.clear();
  predicates_.clear();
  invokes_.clear();
  delayedDestroys_.clear();
}

// ---- Waits -------------------------------------------------------------------------------------

void Scheduler::PushTimed(std::vector<Timed>& heap, double wake, detail::RoutineState* state) {
  // The ready frame is the next one, so even a wait of 0 seconds lets a frame pass.
  heap.push_back({wake, ++order_, engine_.time().frameCount + 1, Shared(state)});
  std::push_heap(heap.begin(), heap.end(), [](const Timed& a, const Timed& b) { return Later(a, b); });
}

void Scheduler::WaitGameSeconds(detail::RoutineState* state, double seconds) {
  PushTimed(gameTimed_, engine_.time().time + seconds, state);
}

void Scheduler::WaitRealSeconds(detail::RoutineState* state, double seconds) {
  PushTimed(realTimed_, engine_.time().unscaledTime + seconds, state);
}

void Scheduler::WaitFrames(detail::RoutineState* state, int frames) {
  frameWaits_.push_back({Shared(state), engine_.time().frameCount + frames});
}

void Scheduler::WaitEndOfFrame(detail::RoutineState* state) {
  // Awaited in frame 10 before the end-of-frame pass, it is ready in 10; awaited from inside that
  // pass, in 11.
  endOfFrameWaits_.push_back({Shared(state), engine_.time().frameCount + (inEndOfFrame_ ? 1 : 0)});
}

void Scheduler::WaitFixedStep(detail::RoutineState* state) {
  // Here the ready value counts fixed steps, not frames: after 7 steps the wait is ready at step
  // 8.
  fixedWaits_.push_back({Shared(state), fixedStepsRun_ + 1});
}

void Scheduler::WaitPredicate(detail::RoutineState* state, std::function<bool()> predicate) {
  predicates_.push_back({Shared(state), engine_.time().frameCount + 1, std::move(predicate)});
}

void Scheduler::RunAfterFixedStep() {
  ++fixedStepsRun_;
  fixedScratch_.clear();
  // Resumed routines may file new waits, so the list is swapped out first; a push would otherwise
  // grow the vector being walked. The frame, predicate and end-of-frame passes do the same.
  fixedScratch_.swap(fixedWaits_);
  for (auto& waiting : fixedScratch_) {
    if (!waiting.state->alive) continue;
    if (waiting.readyFrame > fixedStepsRun_)
      fixedWaits_.push_back(std::move(waiting));
    else
      Resume(waiting.state);
  }
  fixedScratch_.clear();
}

void Scheduler::RunTimed(std::vector<Timed>& heap, double now) {
  const auto frame = engine_.time().frameCount;
  auto later = [](const Timed& a, const Timed& b) { return Later(a, b); };
  timedDeferred_.clear();
  // The small margin absorbs rounding in summed times: 0.1 + 0.2 as doubles lies just above 0.3,
  // yet counts as due at 0.3.
  while (!heap.empty() && heap.front().wake <= now + 1e-9) {
    std::pop_heap(heap.begin(), heap.end(), later);
    // Taken off the heap before Resume, which may push onto this same heap.
    Timed timed = std::move(heap.back());
    heap.pop_back();
    if (!timed.state->alive) continue;
    if (timed.readyFrame > frame) {
      // Due by time but filed in this frame. Pushing it straight back would make the loop pop it
      // again without end, so it waits aside until the loop is over.
      timedDeferred_.push_back(std::move(timed));
      continue;
    }
    Resume(timed.state);
  }
  for (auto& timed : timedDeferred_) {
    heap.push_back(std::move(timed));
    std::push_heap(heap.begin(), heap.end(), later);
  }
  timedDeferred_.clear();
}

void Scheduler::RunFrameWaits() {
  const auto frame = engine_.time().frameCount;
  frameScratch_.clear();
  frameScratch_.swap(frameWaits_);
  for (auto& waiting : frameScratch_) {
    if (!waiting.state->alive) continue;
    if (waiting.readyFrame > frame)
      frameWaits_.push_back(std::move(waiting));
    else
      Resume(waiting.state);
  }
  frameScratch_.clear();

  // Timed routines run before the predicates are tested, so a condition sees what they changed in
  // this frame.
  RunTimed(gameTimed_, engine_.time().time);
  RunTimed(realTimed_, engine_.time().unscaledTime);

  predicateScratch_.clear();
  predicateScratch_.swap(predicates_);
  for (auto& waiting : predicateScratch_) {
    if (!waiting.state->alive) continue;
    bool ready = false;
    if (waiting.readyFrame <= frame) {
      try {
        ready = waiting.predicate();
      } catch (...) {
        // A throwing condition ends its own routine and the pass goes on. The owner can be null
        // here if the condition stopped the routine before it threw.
        ReportException("a routine's wait condition", waiting.state->owner ? waiting.state->owner->name() : "?");
        Finish(waiting.state);
        continue;
      }
    }
    if (ready)
      Resume(waiting.state);
    else
      predicates_.push_back(std::move(waiting));
  }
  predicateScratch_.clear();
}

void Scheduler::RunEndOfFrame() {
  const auto frame = engine_.time().frameCount;
  inEndOfFrame_ = true;
  endOfFrameScratch_.clear();
  endOfFrameScratch_.swap(endOfFrameWaits_);
  for (auto& waiting : endOfFrameScratch_) {
    if (!waiting.state->alive) continue;
    if (waiting.readyFrame > frame)
      endOfFrameWaits_.push_back(std::move(waiting));
    else
      Resume(waiting.state);
  }
  endOfFrameScratch_.clear();
  inEndOfFrame_ = false;
}

// Counts entries, not live routines: a stopped one is included until a pass reaches its entry.
std::size_t Scheduler::WaitingCount() const {
  return frameWaits_.size() + fixedWaits_.size() + endOfFrameWaits_.size() + gameTimed_.size() + realTimed_.size() +
         predicates_.size();
}

// ---- Delayed calls -------------------------------------------------------------------------------

void Scheduler::AddInvoke(Component& owner, std::string handlerName, double seconds) {
  // A negative delay counts as 0, and the call still waits for a later frame.
  invokes_.push_back({Ref<Component>(&owner), std::move(handlerName), engine_.time().time + std::max(0.0, seconds),
                      engine_.time().frameCount + 1});
}

// Only marks the entries, because a handler may call this while RunInvokes is walking the vector;
// the erase comes at the end of that walk. An empty name matches all of the owner's calls.
void Scheduler::CancelInvoke(const Component& owner, std::string_view handlerName) {
  for (auto& invoke : invokes_)
    if (invoke.owner.get() == &owner && (handlerName.empty() || invoke.handlerName == handlerName))
      invoke.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view handlerName) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& invoke) {
    return !invoke.cancelled && invoke.owner.get() == &owner &&
           (handlerName.empty() || invoke.handlerName == handlerName);
  });
}

void Scheduler::AddDelayedDestroy(GameObject* object, double seconds) {
  delayedDestroys_.push_back({Ref<GameObject>(object), engine_.time().time + seconds});
}

void Scheduler::RunInvokes() {
  const double now = engine_.time().time;
  const auto frame = engine_.time().frameCount;
  // Calls may add more; those wait for a later frame.
  const std::size_t count = invokes_.size();
  // Goes by index because a handler may add calls and reallocate the vector. For the same reason
  // the owner and name are copied out before the call.
  for (std::size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled || !invokes_[i].owner) continue;
    if (invokes_[i].due > now + 1e-9 || invokes_[i].readyFrame > frame) continue;
    // Marked before the call, so IsInvoking no longer counts this entry inside the handler, and a
    // handler that schedules itself again gets a fresh one.
    invokes_[i].cancelled = true;
    const Ref<Component> owner = invokes_[i].owner;
    const std::string name = invokes_[i].handlerName;
    CallHandler(owner.get(), name);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const Invoke& invoke) { return invoke.cancelled || !invoke.owner; }),
                 invokes_.end());

  if (!delayedDestroys_.empty()) {
    for (auto& delayed : delayedDestroys_)
      if (delayed.object && delayed.due <= now + 1e-9) {
        Destroy(delayed.object.get());
        // The handle can stay live until the frame's destroys are flushed, so it is cleared by
        // hand to let the erase below drop the entry.
        delayed.object.reset();
      }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object; }),
                           delayedDestroys_.end());
  }
}

// ---- The waits' entry points ---------------------------------------------------------------------

namespace detail {
namespace {
RoutineState* StateOf(std::coroutine_handle<Routine::promise_type> h) {
  RoutineState* state = h.promise().state;
  if (!state) {
    Log::Error("a routine waited without being started by StartCoroutine; it will not resume");
    return nullptr;
  }
  // Makes the routine that waits the one to resume, which matters when it is nested inside others.
  state->leaf = h;
  return state;
}
}  // namespace

void WaitGameSeconds(std::coroutine_handle<Routine::promise_type> h, double seconds) {
  if (auto* state = StateOf(h)) Engine::Current().scheduler().WaitGameSeconds(state, seconds);
}
void WaitRealSeconds(std::coroutine_handle<Routine::promise_type> h, double seconds) {
  if (auto* state = StateOf(h)) Engine::Current().scheduler().WaitRealSeconds(state, seconds);
}
void WaitFrames(std::coroutine_handle<Routine::promise_type> h, int frames) {
  if (auto* state = StateOf(h)) Engine::Current().scheduler().WaitFrames(state, frames);
}
void WaitEndOfFrame(std::coroutine_handle<Routine::promise_type> h) {
  if (auto* state = StateOf(h)) Engine::Current().scheduler().WaitEndOfFrame(state);
}
void WaitFixedStep(std::coroutine_handle<Routine::promise_type> h) {
  if (auto* state = StateOf(h)) Engine::Current().scheduler().WaitFixedStep(state);
}
void WaitPredicate(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> predicate) {
  if (auto* state = StateOf(h)) Engine::Current().scheduler().WaitPredicate(state, std::move(predicate));
}
}  // namespace detail

// Rethrows the current exception to read its text, then only flags the failure, as the frame is
// still executing. The final awaiter sees the flag and does not continue the parent, and Resume
// then finishes the whole chain. A try block around a co_await of another routine therefore does
// not catch what that routine throws.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  const std::string objectName = state && state->owner ? state->owner->name() : "?";
  ReportException("routine: " + what, objectName);
  if (state) state->failed = true;
}

}  // namespace engine
