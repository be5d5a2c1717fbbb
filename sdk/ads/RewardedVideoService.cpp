/*
 * Plays out the life of a rewarded video without showing one: load, announce, show, raise events,
 * load again. Public calls change the flags under mutex_ and post the slow work to thread_, where
 * waits and listener calls happen. Init posts the first load, and each accepted show posts the
 * next one when it finishes. Listener callbacks are copied under the lock and called after it is
 * released, so a handler can call back into the service.
 */
#include "sdk/ads/RewardedVideoService.h"

#include <chrono>
#include <optional>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace sdk::ads {
namespace {

// Empty names are dropped: "opened,,closed," gives two events.
std::vector<std::string> Split(const std::string& order) {
  std::vector<std::string> events;
  std::stringstream in(order);
  for (std::string event; std::getline(in, event, ',');)
    if (!event.empty()) events.push_back(event);
  return events;
}

}  // namespace

RewardedVideoService& RewardedVideoService::Get() {
  static RewardedVideoService service;
  return service;
}

RewardedVideoService::RewardedVideoService() = default;
RewardedVideoService::~RewardedVideoService() {
  // A load or show still waiting must not hold the program's exit.
  {
    // Set under the lock, so a waiter cannot miss the wake-up between checking the flag and going
    // to sleep.
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  wake_.notify_all();
}

// Gives up mutex_ while it sleeps, so other calls go on. Once quitting_ is set it returns at once.
void RewardedVideoService::Wait(double seconds) {
  if (seconds <= 0) return;
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return quitting_; });
}

void RewardedVideoService::ShouldTrackNetworkState(bool track) {
  std::lock_guard lock(mutex_);
  trackNetwork_ = track;
}

bool RewardedVideoService::Init(const std::string& appKey, const std::string& adUnit) {
  if (appKey.empty()) {
    engine::Log::Error("Rewarded video: no application key; the service is not initialised (" + adUnit + ")");
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    // A repeated call succeeds but keeps the first key and starts no new load.
    if (initialized_) return true;
    initialized_ = true;
    appKey_ = appKey;
  }
  LoadLater();
  return true;
}

bool RewardedVideoService::IsRewardedVideoAvailable() const {
  std::lock_guard lock(mutex_);
  if (trackNetwork_ && engine::Application::internetReachability == engine::NetworkReachability::NotReachable)
    return false;
  return initialized_ && loaded_ && !showing_;
}

// Decides at once whether the show is accepted; the caller learns the result only through the
// listener, even for a refusal.
void RewardedVideoService::ShowRewardedVideo(const std::string& placement) {
  const bool offline = engine::Application::internetReachability == engine::NetworkReachability::NotReachable;
  std::optional<ScriptedOutcome> outcome;
  std::string refusal;
  {
    std::lock_guard lock(mutex_);
    // Refused requests are recorded too.
    shown_.push_back(placement);
    // The first reason that applies is the one reported.
    if (!initialized_) refusal = "not initialised";
    else if (trackNetwork_ && offline) refusal = "no network";
    else if (showing_) refusal = "a video is showing";
    else if (!loaded_) refusal = "no video loaded";
    if (refusal.empty()) {
      // Only an accepted show uses up a scripted outcome. The flags change under the same lock as
      // the checks, so two callers cannot both take the one loaded video.
      outcome = script_.Next("show");
      showing_ = true;
      loaded_ = false;
    }
  }
  if (!refusal.empty()) {
    thread_.Post([this, refusal] { Raise("failed", refusal); });
    return;
  }
  // Posted ahead of the playback, so the listener is told that the video is gone before the show's
  // own events.
  thread_.Post([this] { RaiseAvailability(false); });
  std::string order = kOrderDefault;
  // A scripted answer with a message replaces the event order, for example "opened,closed" for a
  // video left without a reward.
  if (outcome && outcome->kind == ScriptedOutcomeKind::Answer && !outcome->message.empty()) order = outcome->message;
  const bool failed = outcome && outcome->kind == ScriptedOutcomeKind::ErrorStatus;
  const bool silent = outcome && outcome->kind == ScriptedOutcomeKind::Never;
  thread_.Post([this, placement, order, failed, silent, code = outcome ? outcome->code : std::string()] {
    double length;
    {
      std::lock_guard lock(mutex_);
      length = showSeconds_;
    }
    // A failure skips the waiting time and passes the scripted code where other events carry the
    // placement. A silent outcome raises nothing, yet still ends the show below.
    if (failed) {
      Raise("failed", code);
    } else if (!silent) {
      Wait(length);
      for (const std::string& event : Split(order)) Raise(event, placement);
    }
    {
      std::lock_guard lock(mutex_);
      // Cleared only after the last event, so a show requested from one of those handlers is
      // refused. It must come before LoadLater, whose job gives up while a video is showing.
      showing_ = false;
    }
    LoadLater();
  });
}

void RewardedVideoService::OnApplicationPause(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

void RewardedVideoService::SetListener(RewardedVideoListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// The flag changes at once and the listener hears later; setting the same value again announces
// nothing.
void RewardedVideoService::SetAvailable(bool available) {
  {
    std::lock_guard lock(mutex_);
    if (loaded_ == available) return;
    loaded_ = available;
  }
  thread_.Post([this, available] { RaiseAvailability(available); });
}

void RewardedVideoService::SetLoadSeconds(double seconds) {
  std::lock_guard lock(mutex_);
  loadSeconds_ = seconds;
}

void RewardedVideoService::SetShowSeconds(double seconds) {
  std::lock_guard lock(mutex_);
  showSeconds_ = seconds;
}

void RewardedVideoService::Flush() { thread_.WaitIdle(); }

void RewardedVideoService::Reset() {
  // Waits before taking the lock: the posted jobs need mutex_ themselves and could not finish
  // while it is held here.
  thread_.WaitIdle();
  std::lock_guard lock(mutex_);
  script_.Clear();
  listener_ = {};
  initialized_ = false;
  trackNetwork_ = false;
  paused_ = false;
  loaded_ = false;
  showing_ = false;
  loadSeconds_ = 0;
  showSeconds_ = 0;
  appKey_.clear();
  shown_.clear();
}

bool RewardedVideoService::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

bool RewardedVideoService::IsTrackingNetwork() const {
  std::lock_guard lock(mutex_);
  return trackNetwork_;
}

bool RewardedVideoService::IsPaused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

bool RewardedVideoService::IsShowing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

std::string RewardedVideoService::AppKey() const {
  std::lock_guard lock(mutex_);
  return appKey_;
}

std::vector<std::string> RewardedVideoService::ShownPlacements() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

// Loads one video unless one is ready or playing.
void RewardedVideoService::LoadLater() {
  thread_.Post([this] {
    double length;
    {
      std::lock_guard lock(mutex_);
      if (loaded_ || showing_) return;
      length = loadSeconds_;
    }
    Wait(length);
    {
      std::lock_guard lock(mutex_);
      // Checked again because the state can change during the wait, for instance through
      // SetAvailable(true). Giving up here leaves the scripted "load" outcome for a later attempt.
      if (!initialized_ || loaded_ || showing_) return;
      const auto outcome = script_.Next("load");
      // A failed load is not announced and no retry is posted; loaded_ stays false.
      if (outcome && (outcome->kind == ScriptedOutcomeKind::ErrorStatus || outcome->kind == ScriptedOutcomeKind::Never))
        return;
      loaded_ = true;
    }
    RaiseAvailability(true);
  });
}

void RewardedVideoService::RaiseAvailability(bool available) {
  std::function<void(bool)> handler;
  {
    std::lock_guard lock(mutex_);
    handler = listener_.availabilityChanged;
  }
  if (handler) handler(available);
}

// For "failed" the second argument is the reason or code, not a placement. Unknown names and
// events without a handler are ignored.
void RewardedVideoService::Raise(const std::string& event, const std::string& placement) {
  RewardedVideoListener listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  if (event == "opened" && listener.opened) listener.opened();
  else if (event == "started" && listener.started) listener.started();
  else if (event == "rewarded" && listener.rewarded) listener.rewarded(placement);
  else if (event == "ended" && listener.ended) listener.ended();
  else if (event == "closed" && listener.closed) listener.closed();
  else if (event == "failed" && listener.showFailed) listener.showFailed(placement);
}

}  // namespace sdk::ads
