#pragma once
// The rewarded-video mediation service as the game calls it: initialise with an application key,
// track the network state, whether a video is available, show the video of a placement, and the
// application's pause state; its seven events reach the listener from the service's own thread, as
// a mediation library's callbacks do (the game hands them to its main thread itself).
//
// A video loads `LoadSeconds()` after initialisation and again after each show; none loads while
// one shows, and offline (with the network tracked) none is available. Each change of availability
// is raised. A show lasts `ShowSeconds()`, then raises its events in the order the script gives.
// `Flush()` waits until the service's thread is idle.
//
// Scripts (CallScript style, by call name):
//   "load"  ErrorStatus: that load fails and no video comes until the next show or `SetAvailable`;
//           Never: the same, silently
//   "show"  Answer(order): the events of the show, one of the orders below (default `kOrderDefault`);
//           ErrorStatus(.., code): the failed-to-show event with that code; Never: no event at all
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/common/CallScript.h"
#include "sdk/common/TaskThread.h"

namespace sdk::ads {

// Show orders, the event names joined by ','.
inline constexpr const char* kOrderDefault = "opened,started,rewarded,ended,closed";
inline constexpr const char* kOrderClosedThenEnded = "opened,started,rewarded,closed,ended";
inline constexpr const char* kOrderRewardedAfterClosed = "opened,started,closed,rewarded,ended";
inline constexpr const char* kOrderClosedWithoutReward = "opened,started,closed";

struct RewardedVideoListener {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(bool)> availabilityChanged;
  std::function<void()> started;
  std::function<void()> ended;
  std::function<void(const std::string& placement)> rewarded;
  std::function<void(const std::string& error)> showFailed;
};

class RewardedVideoService {
 public:
  static RewardedVideoService& Get();

  // ---- What the game calls (main thread) ----
  void ShouldTrackNetworkState(bool track);
  // False, with a log line, for an empty key; a second initialisation does nothing.
  bool Init(const std::string& appKey, const std::string& adUnit);
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo(const std::string& placement);
  void OnApplicationPause(bool paused);
  void SetListener(RewardedVideoListener listener);

  // ---- What tests and the program set ----
  LockedCallScript Script() { return LockedCallScript(mutex_, script_); }
  // Makes a video available (raised when it changes) or takes it away, at once.
  void SetAvailable(bool available);
  void SetLoadSeconds(double seconds);
  void SetShowSeconds(double seconds);
  void Flush();
  // Back to nothing initialised, no listener, no script, loads and shows of no length.
  void Reset();

  // ---- What was asked ----
  bool IsInitialized() const;
  bool IsTrackingNetwork() const;
  bool IsPaused() const;
  bool IsShowing() const;
  std::string AppKey() const;
  std::vector<std::string> ShownPlacements() const;

  ~RewardedVideoService();

 private:
  RewardedVideoService();
  // Posts a load to the service's thread (it waits the load length there).
  void LoadLater();
  // Waits on the service's thread, cut short when the service ends.
  void Wait(double seconds);
  void RaiseAvailability(bool available);
  void Raise(const std::string& event, const std::string& placement);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool quitting_ = false;
  CallScript script_;
  RewardedVideoListener listener_;
  bool initialized_ = false;
  bool trackNetwork_ = false;
  bool paused_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  double loadSeconds_ = 2;
  double showSeconds_ = 3;
  std::string appKey_;
  std::vector<std::string> shown_;
  // Last, so it ends before the state its tasks use.
  TaskThread thread_;
};

}  // namespace sdk::ads
