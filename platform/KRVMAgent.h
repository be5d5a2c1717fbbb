#pragma once
// What the game talks to in the cross-promotion kit: it hands the settings to the client, forwards
// every request, and keeps one pending completion per kind of request. The client reports on the
// library's thread; the agent's handlers only enqueue work on the main-thread dispatcher, which
// takes the pending completion, clears it and runs it, so no pending slot is touched off the main
// thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/IKRVMClient.h"

class KRVMAgent : public std::enable_shared_from_this<KRVMAgent> {
 public:
  // Main thread only: made with its client on first use.
  static KRVMAgent& Instance();

  void initClient();
  void connect(std::function<void(bool)> callback);
  void setCustomUserId(const std::string& id);
  void setCustomLanguage(const std::string& language);
  void setAutoCacheMoreGame(bool value);
  void setAutoCacheInterstitial(bool value);
  void setMoreGameAnimationType(KRVMDefine::AnimationType type);
  void setInterstitialAnimationType(KRVMDefine::AnimationType type);
  bool isMoreGameReady();
  void cacheMoreGame();
  bool showMoreGame(std::function<void()> callback);
  bool isInterstitialReady(const std::string& locationName);
  void cacheInterstitial(const std::string& locationName);
  void cacheAllInterstitials();
  bool showInterstitial(const std::string& locationName, std::function<void()> callback);
  std::string getDeepLinkData();
  void removeDeepLinkData();
  bool isConsentGiven();
  void setConsent(bool value);
  void showConsent(const std::string& privacyPolicyUrl, std::function<void(bool)> callback);

  IKRVMClient& client() { return *m_client; }

  // Forgets the agent and its client; the next Instance builds new ones.
  static void ResetForTests();

  ~KRVMAgent();

 private:
  KRVMAgent() = default;
  static void createInstanceIfNeeded();
  void Subscribe();

  // Handlers, called on the library's thread.
  void OnInitDone();
  void OnInitFail(const std::string& error);
  void OnMoreGameBack();
  void OnInterstitialClosed();
  void OnConsentReturn(bool result);

  // Runs `take` on the main thread with the agent, if it still lives.
  void OnMainThread(std::function<void(KRVMAgent&)> take);

  static std::shared_ptr<KRVMAgent> mInstance;
  std::shared_ptr<IKRVMClient> m_client;
  std::function<void(bool)> m_initCallback;
  std::function<void()> m_moreGameCallback;
  std::function<void()> m_interstitialCallback;
  std::function<void(bool)> m_consentCallback;
  int subscriptions_[5] = {};
};
