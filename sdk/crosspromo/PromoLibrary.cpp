/*
 * Plays the library behind the kit's Java calls: Handle picks the behaviour by method name,
 * changes the state under mutex_ and lets the listener hear of it on thread_. Callbacks that have
 * a script of their own pass through Callback, which may drop them or park them in late_; the
 * others go straight to Report, which posts them. Flush counts the parked ones down and delivers
 * those that are due. The mutex is not recursive, so it is released before Callback, which may
 * lock it again, and before the listener is invoked, which may call back into the library.
 */
#include "sdk/crosspromo/PromoLibrary.h"

#include "sdk/common/CallScript.h"

namespace sdk::crosspromo {
namespace {

using native::JavaArg;
using native::JavaCall;
using native::JavaException;
using native::JavaValue;

std::string Key(const std::string& method) { return "KRVMromo." + method; }

// Only ErrorStatus and Empty refuse a show; with Never or Late scripted, the cache still decides.
bool Refused(native::JavaWorld& world, const std::string& method) {
  const auto outcome = world.NextOutcome(Key(method));
  return outcome && (outcome->kind == ScriptedOutcomeKind::ErrorStatus || outcome->kind == ScriptedOutcomeKind::Empty);
}

}  // namespace

PromoLibrary& PromoLibrary::Get() {
  static PromoLibrary library;
  return library;
}

native::JavaValueMethods PromoLibrary::Methods() {
  return [](native::JavaWorld& world, const JavaCall& call) { return Get().Handle(world, call); };
}

PromoLibrary::PromoLibrary() = default;
PromoLibrary::~PromoLibrary() = default;

void PromoLibrary::Reset() {
  // The wait comes before the lock because queued reports take mutex_ themselves; waiting with it
  // held would deadlock. Neither this nor Flush may be called from a listener callback, since
  // thread_ would then wait for itself.
  thread_.WaitIdle();
  std::lock_guard lock(mutex_);
  late_.clear();
  listener_.reset();
  interstitials_.clear();
  moreGames_ = false;
  consentAnswer_ = true;
  consent_ = false;
  initialized_ = false;
  connected_ = false;
  showingLocation_.clear();
  showingMoreGames_ = false;
  showingInterstitial_ = false;
}

void PromoLibrary::SetInterstitialCached(const std::string& locationKey, bool cached) {
  std::lock_guard lock(mutex_);
  interstitials_[locationKey] = cached;
}

void PromoLibrary::SetMoreGamesCached(bool cached) {
  std::lock_guard lock(mutex_);
  moreGames_ = cached;
}

void PromoLibrary::SetConsentAnswer(bool given) {
  std::lock_guard lock(mutex_);
  consentAnswer_ = given;
}

bool PromoLibrary::IsShowing() const {
  std::lock_guard lock(mutex_);
  return showingInterstitial_ || showingMoreGames_;
}

bool PromoLibrary::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

bool PromoLibrary::IsConnected() const {
  std::lock_guard lock(mutex_);
  return connected_;
}

bool PromoLibrary::ConsentGiven() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

void PromoLibrary::PlayerClosesInterstitial() {
  std::string location;
  {
    std::lock_guard lock(mutex_);
    if (!showingInterstitial_) return;
    showingInterstitial_ = false;
    location = showingLocation_;
  }
  // The showing flag is already cleared here, so closing again does nothing. The location was
  // copied under the lock, as a new show may overwrite the member.
  Callback(Key("onInterstitialClosed"), "onInterstitialClosed", {location});
}

void PromoLibrary::PlayerClosesMoreGames() {
  {
    std::lock_guard lock(mutex_);
    if (!showingMoreGames_) return;
    showingMoreGames_ = false;
  }
  Callback(Key("onMoreGamesClosed"), "onMoreGamesClosed", {});
}

void PromoLibrary::Callback(const std::string& scriptKey, std::string method, std::vector<JavaArg> args) {
  const auto outcome = native::JavaWorld::Get().NextOutcome(scriptKey);
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  if (outcome && outcome->kind == ScriptedOutcomeKind::Late) {
    std::lock_guard lock(mutex_);
    // When released, the task goes to Report and not back to Callback, so the script is not asked
    // a second time for the same callback.
    late_.push_back({outcome->polls, [this, method = std::move(method), args = std::move(args)]() mutable {
                       Report(std::move(method), std::move(args));
                     }});
    return;
  }
  Report(std::move(method), std::move(args));
}

void PromoLibrary::Report(std::string method, std::vector<JavaArg> args) {
  // The listener is looked up when the task runs, not when it is posted, so a callback queued
  // before a second initialize goes to the new listener. The local shared_ptr keeps the listener
  // alive during Invoke even if it is replaced meanwhile.
  thread_.Post([this, method = std::move(method), args = std::move(args)] {
    std::shared_ptr<native::JavaProxy> listener;
    {
      std::lock_guard lock(mutex_);
      listener = listener_;
    }
    if (listener) listener->Invoke(method, args);
  });
}

void PromoLibrary::Flush() {
  // Callbacks already queued run first; if one of them parks another callback, the countdown below
  // includes it.
  thread_.WaitIdle();
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    for (auto it = late_.begin(); it != late_.end();) {
      // With Late(2), the first Flush takes the count from 2 to 1 and keeps the entry, and the
      // second takes it to 0 and releases it. Late(1) goes out at the next Flush.
      if (--it->flushes <= 0) {
        due.push_back(std::move(it->task));
        it = late_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (due.empty()) return;
  for (auto& release : due) release();
  // Releasing only posts to the thread, so a second wait is needed for the listener to have heard
  // everything by the time Flush returns.
  thread_.WaitIdle();
}

// Queries and shows return their own value from their branch; the other known methods fall through
// to the empty value at the end.
JavaValue PromoLibrary::Handle(native::JavaWorld& world, const JavaCall& call) {
  const std::string& m = call.method;
  if (m == "setScreenOrientation") {
    native::BoolArg(call, 0);
    native::BoolArg(call, 1);
  } else if (m == "initialize") {
    // All checks come before the state changes, so a rejected initialize leaves the earlier
    // listener and the initialized flag as they were.
    if (call.args.size() != 4 || !std::holds_alternative<std::shared_ptr<native::JavaProxy>>(call.args[2]))
      throw JavaException("NoSuchMethodError: " + call.className + ".initialize");
    native::TextArg(call, 1);
    native::BoolArg(call, 3);
    auto listener = std::get<std::shared_ptr<native::JavaProxy>>(call.args[2]);
    if (!listener || listener->interfaceName() != kPromoListener)
      throw JavaException("IllegalArgumentException: listener is not a " + std::string(kPromoListener));
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
    initialized_ = true;
  } else if (m == "connect") {
    {
      std::lock_guard lock(mutex_);
      if (!initialized_) return {};  // nothing to connect: the library stays silent
    }
    // The connect call's own script decides the answer; Never and Late apply to it as to a callback.
    const auto outcome = world.NextOutcome(Key(m));
    const bool fails = outcome && outcome->kind == ScriptedOutcomeKind::ErrorStatus;
    {
      std::lock_guard lock(mutex_);
      // This is set at once, even when the answer is held back or never comes, so IsConnected can
      // be true before the listener hears anything.
      connected_ = !fails;
    }
    if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return {};
    std::vector<JavaArg> args;
    if (fails) args.push_back(outcome->message);
    const std::string method = fails ? "onInitFailed" : "onInitDone";
    if (outcome && outcome->kind == ScriptedOutcomeKind::Late) {
      std::lock_guard lock(mutex_);
      // An outcome has one kind, so a late answer is always onInitDone; a scripted failure is
      // reported without delay.
      late_.push_back({outcome->polls, [this, method, args] { Report(method, args); }});
    } else {
      Report(method, args);
    }
  } else if (m == "setCustomId" || m == "setCustomLang" || m == "showConsentDialog") {
    native::TextArg(call, 0);
    if (m == "showConsentDialog") {
      bool answer;
      {
        std::lock_guard lock(mutex_);
        answer = consentAnswer_;
        // Consent changes before the callback's script is asked, so a lost or late callback still
        // leaves the answer in ConsentGiven.
        consent_ = answer;
      }
      Callback(Key("onConsentDialogResult"), "onConsentDialogResult", {answer});
    }
  } else if (m == "setAutoCacheMoreGameOnStartOnly" || m == "setAutoCacheMoreGame" ||
             m == "setAutoCacheInterstitial") {
    native::BoolArg(call, 0);
  } else if (m == "setConsent") {
    const bool given = native::BoolArg(call, 0);
    std::lock_guard lock(mutex_);
    consent_ = given;
  } else if (m == "setMoreGameAnimationType" || m == "setInterstitialAnimationType") {
    native::IntArg(call, 0);
  } else if (m == "setInterstitialLocationList") {
    if (call.args.size() != 1 || !std::holds_alternative<std::vector<std::string>>(call.args[0]))
      throw JavaException("NoSuchMethodError: " + call.className + "." + m);
  } else if (m == "isMoreGameReady") {
    std::lock_guard lock(mutex_);
    return moreGames_;
  } else if (m == "isInterstitialReady") {
    const std::string& key = native::TextArg(call, 0);
    std::lock_guard lock(mutex_);
    // A lookup with find adds no entry, so merely asking about a key does not make
    // cacheAllInterstitials cache it later.
    const auto found = interstitials_.find(key);
    return found != interstitials_.end() && found->second;
  } else if (m == "isConsentGiven") {
    std::lock_guard lock(mutex_);
    return consent_;
  } else if (m == "getDeepLinkData") {
    return std::string();
  } else if (m == "removeDeepLinkData") {
  } else if (m == "showMoreGames") {
    // A refusal returns before the cache flag is touched, so the wall stays cached for another
    // try.
    if (Refused(world, m)) return false;
    std::lock_guard lock(mutex_);
    if (!moreGames_ || showingMoreGames_) return false;
    moreGames_ = false;
    showingMoreGames_ = true;
    return true;
  } else if (m == "showInterstitial") {
    const std::string& key = native::TextArg(call, 0);
    if (Refused(world, m)) return false;
    std::lock_guard lock(mutex_);
    auto found = interstitials_.find(key);
    // An unknown key counts as not cached. While one interstitial shows, a second is turned down
    // and keeps its cached flag.
    if (found == interstitials_.end() || !found->second || showingInterstitial_) return false;
    // The entry stays in the map with false, so cacheAllInterstitials can fill it again.
    found->second = false;
    showingInterstitial_ = true;
    showingLocation_ = key;
    return true;
  } else if (m == "cacheInterstitial" || m == "cacheMoreGames" || m == "cacheAllInterstitials") {
    std::vector<std::string> keys;
    if (m == "cacheInterstitial") keys.push_back(native::TextArg(call, 0));
    if (m == "cacheAllInterstitials") {
      std::lock_guard lock(mutex_);
      // Keys whose flag is false are taken too. With no keys known yet, nothing is cached or
      // reported.
      for (const auto& [key, cached] : interstitials_) keys.push_back(key);
    }
    // cacheAllInterstitials has no script name of its own: it asks cacheInterstitial's once, and
    // that one outcome holds for all the keys. Never and Late have no effect here, because the
    // reports below bypass Callback.
    const auto outcome = world.NextOutcome(Key(m == "cacheMoreGames" ? m : "cacheInterstitial"));
    const bool fails = outcome && outcome->kind == ScriptedOutcomeKind::ErrorStatus;
    const std::string message = fails ? outcome->message : "";
    if (m == "cacheMoreGames") {
      {
        std::lock_guard lock(mutex_);
        if (!fails) moreGames_ = true;
      }
      if (fails)
        Report("onMoreGamesCachedError", {message});
      else
        Report("onMoreGamesCachedReady", {});
    } else {
      for (const std::string& key : keys) {
        {
          std::lock_guard lock(mutex_);
          // A failed caching leaves the flag alone, so what was cached before remains ready.
          if (!fails) interstitials_[key] = true;
        }
        if (fails)
          Report("onInterstitialCachedError", {key, message});
        else
          Report("onInterstitialCachedReady", {key});
      }
    }
  } else {
    throw JavaException("NoSuchMethodError: " + call.className + "." + m);
  }
  return {};
}

}  // namespace sdk::crosspromo
