/*
 * Splits the kit into commands, which an implementation must supply, and events, which it inherits
 * and raises. The show calls give a bool at once, while closing has its own events, so a caller
 * has to listen as well as look at the result.
 */
#pragma once
// The platform side of the cross-promotion kit, as the agent sees it. The events may be raised on a
// thread of the library.
#include <string>
#include <vector>

#include "platform/KRVMClientEvent.h"
#include "platform/KRVMDefine.h"

class IKRVMClient {
 public:
  virtual ~IKRVMClient() = default;

  KRVMClientEvent<> OnInitDone;
  // The text comes by reference: a listener that keeps it or passes it to another thread should
  // copy it.
  KRVMClientEvent<const std::string&> OnInitFailed;
  KRVMClientEvent<> OnMoreGameClosed;
  // Carries no location, so a listener that uses several must remember which one it showed.
  KRVMClientEvent<> OnInterstitialClosed;
  KRVMClientEvent<bool> OnConsentReturned;

  virtual void initialize(const std::string& gameId, bool isDebug) = 0;
  virtual void connect() = 0;
  virtual void setCustomUserId(const std::string& id) = 0;
  virtual void setCustomLanguage(const std::string& language) = 0;
  virtual void setMoreGameAutoCache(bool value) = 0;
  virtual void setMoreGameCacheOnStartOnly(bool value) = 0;
  virtual void setMoreGameAnimationType(KRVMDefine::AnimationType type) = 0;
  virtual bool isMoreGameCached() = 0;
  virtual void cacheMoreGames() = 0;
  virtual bool showMoreGames() = 0;
  virtual void setInterstitialAutoCache(bool value) = 0;
  virtual void setInterstitialLocationList(const std::vector<std::string>& keys) = 0;
  virtual void setInterstitialAnimationType(KRVMDefine::AnimationType type) = 0;
  // Takes the LocationKey of InterstitialData, not the Location name the game uses.
  virtual bool isInterstitialCached(const std::string& locationKey) = 0;
  virtual void cacheInterstitial(const std::string& locationKey) = 0;
  virtual void cacheAllInterstitials() = 0;
  virtual bool showInterstitial(const std::string& locationKey) = 0;
  virtual void removeDeepLinkData() = 0;
  virtual std::string getDeepLinkData() = 0;
  virtual void setConsent(bool value) = 0;
  virtual bool isConsentGiven() = 0;
  virtual void showConsentDialog(const std::string& privacyPolicyUrl) = 0;
};
