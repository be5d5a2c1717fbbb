#pragma once
// The cross-promotion client on the phone: every operation is a call on the library's native object,
// and the client is the listener the library calls back, from its own thread. The listener methods
// only raise the client's events.
#include <memory>
#include <optional>

#include "platform/IKRVMClient.h"
#include "sdk/native/JavaWorld.h"

class KRVMClient : public IKRVMClient,
                   public sdk::native::JavaProxy,
                   public std::enable_shared_from_this<KRVMClient> {
 public:
  KRVMClient();

  void initialize(const std::string& gameId, bool isDebug) override;
  void connect() override;
  void setCustomUserId(const std::string& id) override;
  void setCustomLanguage(const std::string& language) override;
  void setMoreGameAutoCache(bool value) override;
  void setMoreGameCacheOnStartOnly(bool value) override;
  void setMoreGameAnimationType(KRVMDefine::AnimationType type) override;
  bool isMoreGameCached() override;
  void cacheMoreGames() override;
  bool showMoreGames() override;
  void setInterstitialAutoCache(bool value) override;
  void setInterstitialLocationList(const std::vector<std::string>& keys) override;
  void setInterstitialAnimationType(KRVMDefine::AnimationType type) override;
  bool isInterstitialCached(const std::string& locationKey) override;
  void cacheInterstitial(const std::string& locationKey) override;
  void cacheAllInterstitials() override;
  bool showInterstitial(const std::string& locationKey) override;
  void removeDeepLinkData() override;
  std::string getDeepLinkData() override;
  void setConsent(bool value) override;
  bool isConsentGiven() override;
  void showConsentDialog(const std::string& privacyPolicyUrl) override;

  // The library's listener interface.
  void Invoke(const std::string& method, const std::vector<sdk::native::JavaArg>& args) override;

  bool isDebugLog() const { return isDebugLog_.load(); }

 private:
  sdk::native::JavaValue Call(const std::string& method, std::vector<sdk::native::JavaArg> args = {});
  void DebugLine(const std::string& line) const;

  std::optional<sdk::native::JavaObject> krvmObject;
  std::atomic<bool> isDebugLog_{false};
};
