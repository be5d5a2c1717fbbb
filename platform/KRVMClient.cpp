/*
 * Translates between typed client operations and the library's methods, which are addressed by
 * name. Outgoing operations pass through Call, which needs the object made in the constructor;
 * incoming reports arrive in Invoke, which picks the event to raise by comparing the method name.
 * initialize links the two directions by handing this client over as the listener. The debug flag
 * is shared between the calling thread and the library's thread, so it is atomic.
 */
#include "platform/KRVMClient.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "platform/KRVMUtils.h"

namespace {

using sdk::native::JavaArg;

// A missing argument and one of another type both give empty text, as get_if returns null on a
// type mismatch. With one string in args, index 0 gives that string and index 1 gives "".
std::string TextAt(const std::vector<JavaArg>& args, std::size_t i) {
  const std::string* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
  return text ? *text : std::string();
}

// Anything but a true bool at that index counts as false, so a consent report without a readable
// answer is taken as not given.
bool BoolAt(const std::vector<JavaArg>& args, std::size_t i) {
  const bool* flag = i < args.size() ? std::get_if<bool>(&args[i]) : nullptr;
  return flag && *flag;
}

}  // namespace

// A missing class and a JavaException are both logged and leave krvmObject empty. The client can
// still be built and used, with Call answering in the library's place.
KRVMClient::KRVMClient() : sdk::native::JavaProxy(KRVMUtils::KRVMListener) {
  try {
    if (auto cls = sdk::native::JavaWorld::Get().FindClass(KRVMUtils::KRVMClass))
      krvmObject = cls->NewObject();
    else
      engine::Log::Error(std::string("ClassNotFoundException: ") + KRVMUtils::KRVMClass);
  } catch (const sdk::native::JavaException& error) {
    engine::Log::Error(error.what());
  }
}

sdk::native::JavaValue KRVMClient::Call(const std::string& method, std::vector<JavaArg> args) {
  // Without the library there is nothing to call: every question answers false or empty.
  if (!krvmObject) return {};
  // The argument list is owned by this call, so it is moved on rather than copied.
  return krvmObject->Call(method, std::move(args));
}

void KRVMClient::initialize(const std::string& gameId, bool isDebug) {
  // Four rotation flags fold into two: either portrait direction sets portrait, and either
  // landscape direction sets landscape. Both can be true at once, for example with upright
  // portrait and landscape left allowed.
  const bool portrait = engine::Screen::autorotateToPortrait || engine::Screen::autorotateToPortraitUpsideDown;
  const bool landscape = engine::Screen::autorotateToLandscapeLeft || engine::Screen::autorotateToLandscapeRight;
  Call("setScreenOrientation", {portrait, landscape});
  // Set before the library gets its listener, so that even the first report, on another thread,
  // follows the chosen logging.
  isDebugLog_ = isDebug;
  // shared_from_this needs the client to be owned by a shared_ptr already, so initialize cannot be
  // used on a client made on the stack.
  Call("initialize", {sdk::native::ActivityArg{}, gameId, std::shared_ptr<sdk::native::JavaProxy>(shared_from_this()),
                      isDebug});
}

void KRVMClient::connect() { Call("connect"); }
void KRVMClient::setCustomUserId(const std::string& id) { Call("setCustomId", {id}); }
void KRVMClient::setCustomLanguage(const std::string& language) { Call("setCustomLang", {language}); }
void KRVMClient::setMoreGameAutoCache(bool value) { Call("setAutoCacheMoreGame", {value}); }
void KRVMClient::setMoreGameCacheOnStartOnly(bool value) { Call("setAutoCacheMoreGameOnStartOnly", {value}); }
void KRVMClient::setMoreGameAnimationType(KRVMDefine::AnimationType type) {
  // The enum crosses as its plain number, FromLeft as 2 for instance, so renumbering AnimationType
  // would change what the library receives.
  Call("setMoreGameAnimationType", {static_cast<int>(type)});
}
bool KRVMClient::isMoreGameCached() { return sdk::native::BoolValue(Call("isMoreGameReady")); }
void KRVMClient::cacheMoreGames() { Call("cacheMoreGames"); }
bool KRVMClient::showMoreGames() { return sdk::native::BoolValue(Call("showMoreGames")); }
void KRVMClient::setInterstitialAutoCache(bool value) { Call("setAutoCacheInterstitial", {value}); }

void KRVMClient::setInterstitialLocationList(const std::vector<std::string>& keys) {
  // An empty list is only logged; the call below still goes out with an array of length zero.
  if (keys.empty()) engine::Log::Error("Please set at least 1 location for the interstitials");
  // The native side gets a new string array of that length, one element set per index.
  std::vector<std::string> array(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) array[i] = keys[i];
  Call("setInterstitialLocationList", {std::move(array)});
}

void KRVMClient::setInterstitialAnimationType(KRVMDefine::AnimationType type) {
  Call("setInterstitialAnimationType", {static_cast<int>(type)});
}
// The interstitial calls expect location keys; the agent turns names into keys before it gets
// here.
bool KRVMClient::isInterstitialCached(const std::string& locationKey) {
  return sdk::native::BoolValue(Call("isInterstitialReady", {locationKey}));
}
void KRVMClient::cacheInterstitial(const std::string& locationKey) { Call("cacheInterstitial", {locationKey}); }
void KRVMClient::cacheAllInterstitials() { Call("cacheAllInterstitials"); }
bool KRVMClient::showInterstitial(const std::string& locationKey) {
  return sdk::native::BoolValue(Call("showInterstitial", {locationKey}));
}
void KRVMClient::removeDeepLinkData() { Call("removeDeepLinkData"); }
std::string KRVMClient::getDeepLinkData() { return sdk::native::TextValue(Call("getDeepLinkData")); }
void KRVMClient::setConsent(bool value) { Call("setConsent", {value}); }
bool KRVMClient::isConsentGiven() { return sdk::native::BoolValue(Call("isConsentGiven")); }
void KRVMClient::showConsentDialog(const std::string& privacyPolicyUrl) {
  Call("showConsentDialog", {privacyPolicyUrl});
}

void KRVMClient::DebugLine(const std::string& line) const {
  if (isDebugLog_) engine::Log::Info(line);
}

// Runs on the library's thread and raises events on that same thread, so subscribers must move to
// the main thread themselves. Cache reports are only logged, and a method name not listed here is
// ignored.
void KRVMClient::Invoke(const std::string& method, const std::vector<JavaArg>& args) {
  if (method == "onInitDone") {
    DebugLine("OnInitDone");
    OnInitDone.Raise();
  } else if (method == "onInitFailed") {
    DebugLine("onInitFailed: " + TextAt(args, 0));
    // The text is read again from args because the event needs it whether or not debug logging is
    // on.
    OnInitFailed.Raise(TextAt(args, 0));
  } else if (method == "onMoreGamesClosed") {
    DebugLine("onMoreGamesClosed");
    OnMoreGameClosed.Raise();
  } else if (method == "onMoreGamesCachedReady") {
    DebugLine("onMoreGamesCachedReady");
  } else if (method == "onMoreGamesCachedError") {
    DebugLine("onMoreGamesCachedError: " + TextAt(args, 0));
  } else if (method == "onInterstitialClosed") {
    DebugLine("onInterstitialClosed: " + TextAt(args, 0));
    // The location goes to the log only. The event carries none, so a subscriber can't tell which
    // interstitial closed.
    OnInterstitialClosed.Raise();
  } else if (method == "onInterstitialCachedReady") {
    DebugLine("onInterstitialCachedReady: " + TextAt(args, 0));
  } else if (method == "onInterstitialCachedError") {
    DebugLine("onInterstitialCachedError=> Location: " + TextAt(args, 0) + ", message: " + TextAt(args, 1));
  } else if (method == "onConsentDialogResult") {
    // Decoded once, so the logged answer and the raised one are the same.
    const bool given = BoolAt(args, 0);
    DebugLine(std::string("onConsentDialogResult=> consentGiven: ") + (given ? "True" : "False"));
    OnConsentReturned.Raise(given);
  }
}
