#pragma once
// The publisher's cross-promotion library, as a class of the Java world: objects made with no
// arguments whose methods the kit calls (the Java world records every call with its arguments).
//
// A test says what is cached (per location key, and the more-games wall); a show succeeds only for
// what is cached, and uses it up. The init result, the player's close and the consent answer reach
// the listener the kit handed to `initialize` from a thread the library owns, as the real one does.
// `Flush()` waits until that thread is idle (and releases late callbacks that are due).
//
// Scripts (the Java world's CallScript, by "KRVMromo.<method>"):
//   connect             ErrorStatus(.., .., message): init fails with that message;
//                       Never: no answer; Late(n): the answer after n later Flushes
//   showInterstitial,
//   showMoreGames       ErrorStatus or Empty: the show is refused (false), even when cached
//   onInterstitialClosed,
//   onMoreGamesClosed,
//   onConsentDialogResult  Never: that callback is lost; Late(n): held back n Flushes
//   cacheInterstitial,
//   cacheMoreGames      ErrorStatus(.., .., message): caching fails with that message
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/common/TaskThread.h"
#include "sdk/native/JavaWorld.h"

namespace sdk::crosspromo {

inline constexpr const char* kPromoClass = "com.vantrelle.krvm.KRVMromo";
inline constexpr const char* kPromoListener = "com.vantrelle.krvm.IKRVMromoListener";

class PromoLibrary {
 public:
  static PromoLibrary& Get();
  // The class's methods for the Java world.
  static native::JavaValueMethods Methods();

  // Back to nothing cached, no listener, no consent; waits for its thread first.
  void Reset();

  void SetInterstitialCached(const std::string& locationKey, bool cached);
  void SetMoreGamesCached(bool cached);
  // What the consent dialog answers (true unless set).
  void SetConsentAnswer(bool given);
  // The player closes what is showing; nothing happens when nothing shows.
  void PlayerClosesInterstitial();
  void PlayerClosesMoreGames();
  bool IsShowing() const;

  void Flush();

  bool IsInitialized() const;
  bool IsConnected() const;
  bool ConsentGiven() const;

  ~PromoLibrary();

 private:
  PromoLibrary();
  native::JavaValue Handle(native::JavaWorld& world, const native::JavaCall& call);
  // Queues a listener callback on the library's thread, after the call's script.
  void Callback(const std::string& scriptKey, std::string method, std::vector<native::JavaArg> args);
  // Queues a call of the listener on the library's thread.
  void Report(std::string method, std::vector<native::JavaArg> args);

  mutable std::mutex mutex_;

  struct Late {
    int flushes;
    std::function<void()> task;
  };
  std::vector<Late> late_;
  std::shared_ptr<native::JavaProxy> listener_;
  std::map<std::string, bool> interstitials_;
  bool moreGames_ = false;
  bool consentAnswer_ = true;
  bool consent_ = false;
  bool initialized_ = false;
  bool connected_ = false;
  std::string showingLocation_;
  bool showingMoreGames_ = false;
  bool showingInterstitial_ = false;
  // Last, so it ends before the state its tasks use. The listener is game code; what it throws stays
  // on this thread, as a native library's would.
  TaskThread thread_;
};

}  // namespace sdk::crosspromo
