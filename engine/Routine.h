#pragma once
// Timed routines as C++20 coroutines. A routine is started on a component with StartCoroutine; it
// runs at once up to its first wait and then resumes from the engine's frame:
//
//   engine::Routine Popup::Open() {
//     co_await engine::Seconds(0.3f);               // game time
//     co_await engine::Until([&] { return !hint; }); // checked once a frame
//     co_await FadeOut();                            // another routine, run to its end
//   }
//
// A routine ends when it returns, when its component's object is deactivated or destroyed, or when it
// is stopped. Stopped routines never resume; their frames are destroyed with their locals.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;

namespace detail {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Component* owner = nullptr;
  std::coroutine_handle<> top;   // outermost frame, destroyed when the routine ends
  std::coroutine_handle<> leaf;  // innermost frame, the one a wait resumes
  std::size_t ownerIndex = 0;    // position in the owner's list, for O(1) removal
  bool alive = true;
  bool running = false;
  bool failed = false;
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        auto& promise = self.promise();
        if (promise.continuation && promise.state && !promise.state->failed) {
          promise.state->leaf = promise.continuation;
          return promise.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine runs it inside the awaiting one and continues when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    if (parent.promise().state) parent.promise().state->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  // Hands the frame over to the scheduler (used by StartCoroutine).
  Handle Release() {
    Handle handle = handle_;
    handle_ = nullptr;
    return handle;
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

// A handle to a started routine; it reads as not running once the routine has ended for any reason.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const {
    auto state = state_.lock();
    return state && state->alive;
  }
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<detail::RoutineState> Lock() const { return state_.lock(); }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

// ---- Waits -------------------------------------------------------------------------------------

namespace detail {
void WaitGameSeconds(std::coroutine_handle<Routine::promise_type> h, double seconds);
void WaitRealSeconds(std::coroutine_handle<Routine::promise_type> h, double seconds);
void WaitFrames(std::coroutine_handle<Routine::promise_type> h, int frames);
void WaitEndOfFrame(std::coroutine_handle<Routine::promise_type> h);
void WaitFixedStep(std::coroutine_handle<Routine::promise_type> h);
void WaitPredicate(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> predicate);
}  // namespace detail

// Resumes at the first frame whose game time is at least `seconds` later (never in the same frame).
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::WaitGameSeconds(h, seconds); }
  void await_resume() const noexcept {}
};

// Like Seconds, on unscaled time: it runs on while the time scale is 0.
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::WaitRealSeconds(h, seconds); }
  void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame (or of the frame `count` frames on).
struct NextFrame {
  int count = 1;
  NextFrame() = default;
  explicit NextFrame(int frames) : count(frames < 1 ? 1 : frames) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::WaitFrames(h, count); }
  void await_resume() const noexcept {}
};
using Frames = NextFrame;

// Resumes after this frame's destroys have been flushed (in the next frame's when awaited there).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::WaitEndOfFrame(h); }
  void await_resume() const noexcept {}
};

// Resumes after the next fixed step's FixedUpdate calls.
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::WaitFixedStep(h); }
  void await_resume() const noexcept {}
};

// Resumes once the predicate holds; checked at once, then in each frame's routine phase.
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::WaitPredicate(h, std::move(predicate)); }
  void await_resume() const noexcept {}
};

// Resumes once the predicate no longer holds.
struct While {
  std::function<bool()> predicate;
  explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return !predicate(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto p = std::move(predicate);
    detail::WaitPredicate(h, [p = std::move(p)] { return !p(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
