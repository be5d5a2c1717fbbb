/*
 * Holds the single agent and links the game's requests to the client's reports. A request goes
 * straight to the client, with any completion kept in a member slot. A report comes back through
 * the handlers bound in Subscribe, each of which passes a small function to OnMainThread, and
 * RunOnce then empties the matching slot and calls it. Handlers and queued work hold only weak
 * references to the agent, so reports that outlive it do nothing. initClient has to hand over the
 * settings before connect is of use.
 */
#include "platform/KRVMAgent.h"

#include "platform/KRVMClientFactory.h"
#include "platform/KRVMSetting.h"
#include "platform/MainThreadDispatcher.h"

std::shared_ptr<KRVMAgent> KRVMAgent::mInstance;

namespace {

// Takes the pending completion out of its slot before running it, so a completion that makes a new
// request keeps the new one.
template <typename Callback, typename... Args>
void RunOnce(Callback& slot, Args... args) {
  if (!slot) return;
  auto callback = std::move(slot);
  // A moved-from std::function is valid but unspecified, so only this assignment guarantees that a
  // second report finds the slot empty.
  slot = nullptr;
  callback(args...);
}

}  // namespace

KRVMAgent& KRVMAgent::Instance() {
  createInstanceIfNeeded();
  // The completions run on the dispatcher, which must be there when the library reports.
  MainThreadDispatcher::CreateInstanceIfNeeded();
  return *mInstance;
}

// The agent must already be owned by a shared_ptr when Subscribe calls shared_from_this, and
// m_client must be set before its events are used, hence the three steps in this order.
void KRVMAgent::createInstanceIfNeeded() {
  if (mInstance) return;
  // The constructor is private, so std::make_shared could not reach it.
  mInstance = std::shared_ptr<KRVMAgent>(new KRVMAgent());
  mInstance->m_client = KRVMClientFactory::buildKRVMClient();
  mInstance->Subscribe();
}

void KRVMAgent::Subscribe() {
  // Weak, because the agent owns the client and the client's events own these handlers; a shared
  // pointer here would form a cycle and the destructor would never run.
  std::weak_ptr<KRVMAgent> self = shared_from_this();
  // Binds a member function without fixing its parameters. The locked pointer keeps the agent
  // alive until the handler returns.
  auto with = [self](auto handler) {
    return [self, handler](auto... args) {
      if (auto agent = self.lock()) ((*agent).*handler)(args...);
    };
  };
  // Each index must match the event it is removed from in the destructor, since every event
  // numbers its own handlers.
  subscriptions_[0] = m_client->OnInitDone.Add(with(&KRVMAgent::OnInitDone));
  subscriptions_[1] = m_client->OnInitFailed.Add(
      [self](const std::string& error) {
        if (auto agent = self.lock()) agent->OnInitFail(error);
      });
  subscriptions_[2] = m_client->OnMoreGameClosed.Add(with(&KRVMAgent::OnMoreGameBack));
  subscriptions_[3] = m_client->OnInterstitialClosed.Add(with(&KRVMAgent::OnInterstitialClosed));
  subscriptions_[4] = m_client->OnConsentReturned.Add([self](bool result) {
    if (auto agent = self.lock()) agent->OnConsentReturn(result);
  });
}

// The client is shared and can outlive the agent, so the handlers are taken off it here. A raise
// already walking an older snapshot may still call one, and its failed lock then ends it.
KRVMAgent::~KRVMAgent() {
  if (!m_client) return;
  m_client->OnInitDone.Remove(subscriptions_[0]);
  m_client->OnInitFailed.Remove(subscriptions_[1]);
  m_client->OnMoreGameClosed.Remove(subscriptions_[2]);
  m_client->OnInterstitialClosed.Remove(subscriptions_[3]);
  m_client->OnConsentReturned.Remove(subscriptions_[4]);
}

void KRVMAgent::ResetForTests() { mInstance.reset(); }

void KRVMAgent::initClient() {
  m_client->setMoreGameCacheOnStartOnly(KRVMSetting::isAutoCachedMoreGameOnStart());
  m_client->setInterstitialLocationList(KRVMSetting::InterstitialsLocationList());
  m_client->initialize(KRVMSetting::GameId(), KRVMSetting::isLogging());
  m_client->setMoreGameAnimationType(KRVMSetting::MoreGameAnimationType());
  m_client->setInterstitialAnimationType(KRVMSetting::InterstitialAnimationType());
}

void KRVMAgent::connect(std::function<void(bool)> callback) {
  // Stored before the call, so the slot is filled however soon the report comes. A new connect
  // replaces a completion that is still pending.
  m_initCallback = std::move(callback);
  m_client->connect();
}

void KRVMAgent::setCustomUserId(const std::string& id) { m_client->setCustomUserId(id); }
void KRVMAgent::setCustomLanguage(const std::string& language) { m_client->setCustomLanguage(language); }

// Updates both the settings held in memory and the client, so later reads of KRVMSetting agree
// with what the client was told.
void KRVMAgent::setAutoCacheMoreGame(bool value) {
  KRVMSetting::setAutoCacheMoreGame(value);
  m_client->setMoreGameAutoCache(value);
}

void KRVMAgent::setAutoCacheInterstitial(bool value) {
  KRVMSetting::setAutoCacheInterstitial(value);
  m_client->setInterstitialAutoCache(value);
}

// The animation setters change the client only; another initClient would send the values from
// KRVMSetting again.
void KRVMAgent::setMoreGameAnimationType(KRVMDefine::AnimationType type) { m_client->setMoreGameAnimationType(type); }
void KRVMAgent::setInterstitialAnimationType(KRVMDefine::AnimationType type) {
  m_client->setInterstitialAnimationType(type);
}

bool KRVMAgent::isMoreGameReady() { return m_client->isMoreGameCached(); }
void KRVMAgent::cacheMoreGame() { m_client->cacheMoreGames(); }

bool KRVMAgent::showMoreGame(std::function<void()> callback) {
  // On refusal the callback is neither stored nor run, and a completion already pending stays in
  // place; the caller acts on false. Storing after the show relies on the close report being
  // queued for the main thread rather than run inside this call.
  if (!m_client->showMoreGames()) return false;
  m_moreGameCallback = std::move(callback);
  return true;
}

bool KRVMAgent::isInterstitialReady(const std::string& locationName) {
  // The game uses location names and the client uses keys. An unknown name becomes an empty key,
  // which is still passed on.
  return m_client->isInterstitialCached(KRVMSetting::getLocationKeyFromName(locationName));
}

void KRVMAgent::cacheInterstitial(const std::string& locationName) {
  m_client->cacheInterstitial(KRVMSetting::getLocationKeyFromName(locationName));
}

void KRVMAgent::cacheAllInterstitials() { m_client->cacheAllInterstitials(); }

bool KRVMAgent::showInterstitial(const std::string& locationName, std::function<void()> callback) {
  if (!m_client->showInterstitial(KRVMSetting::getLocationKeyFromName(locationName))) return false;
  m_interstitialCallback = std::move(callback);
  return true;
}

std::string KRVMAgent::getDeepLinkData() { return m_client->getDeepLinkData(); }
void KRVMAgent::removeDeepLinkData() { m_client->removeDeepLinkData(); }
bool KRVMAgent::isConsentGiven() { return m_client->isConsentGiven(); }
void KRVMAgent::setConsent(bool value) { m_client->setConsent(value); }

void KRVMAgent::showConsent(const std::string& privacyPolicyUrl, std::function<void(bool)> callback) {
  m_consentCallback = std::move(callback);
  m_client->showConsentDialog(privacyPolicyUrl);
}

void KRVMAgent::OnMainThread(std::function<void(KRVMAgent&)> take) {
  // The lock is taken when the queued work runs, not when it is queued, so work left over from a
  // forgotten agent is skipped.
  std::weak_ptr<KRVMAgent> self = weak_from_this();
  MainThreadDispatcher::enqueue([self, take = std::move(take)] {
    if (auto agent = self.lock()) take(*agent);
  });
}

void KRVMAgent::OnInitDone() {
  // The slot is read inside the queued function, never here on the library's thread. Success and
  // failure share m_initCallback, so whichever runs first empties it and the other does nothing.
  OnMainThread([](KRVMAgent& agent) { RunOnce(agent.m_initCallback, true); });
}

void KRVMAgent::OnInitFail(const std::string&) {
  OnMainThread([](KRVMAgent& agent) { RunOnce(agent.m_initCallback, false); });
}

void KRVMAgent::OnMoreGameBack() {
  OnMainThread([](KRVMAgent& agent) { RunOnce(agent.m_moreGameCallback); });
}

void KRVMAgent::OnInterstitialClosed() {
  OnMainThread([](KRVMAgent& agent) { RunOnce(agent.m_interstitialCallback); });
}

void KRVMAgent::OnConsentReturn(bool result) {
  // The result is captured by value because this call has returned by the time the work runs.
  OnMainThread([result](KRVMAgent& agent) { RunOnce(agent.m_consentCallback, result); });
}
