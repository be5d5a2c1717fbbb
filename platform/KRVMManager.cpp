/*
 * Starts the kit with the component and turns each show request into a readiness check, a show
 * through the agent and an end callback. Both kinds of show go through ShowOrEnd, which decides
 * whether the callback runs now or is left with the agent.
 */
#include "platform/KRVMManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/KRVMAgent.h"

engine::Ref<KRVMManager> KRVMManager::_instance;

namespace {

// Asks for a show; when nothing is ready or the library refuses, the end callback runs before this
// returns, so a caller that waits for it never stalls.
template <typename Show>
void ShowOrEnd(bool ready, Show show, const std::function<void()>& endCallback) {
  // Copies the callback, since the agent may keep it long after the caller's reference is gone,
  // and accepts an empty one.
  auto end = [endCallback] {
    if (endCallback) endCallback();
  };
  // When not ready, show is skipped. When it is refused, the agent has not stored its copy, so
  // calling end here cannot run it twice.
  if (!ready || !show(end)) end();
}

}  // namespace

KRVMManager* KRVMManager::Instance() { return engine::CachedInstance(_instance); }

void KRVMManager::Start() {
  KRVMAgent& agent = KRVMAgent::Instance();
  agent.initClient();
  // The completion may arrive after this component is gone, so it holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<KRVMManager> self(this);
  agent.connect([self](bool success) {
    if (KRVMManager* manager = self.get()) manager->OnInitCallback(success);
  });
}

void KRVMManager::OnInitCallback(bool success) {
  engine::Log::Info(std::string("Init Result: ") + (success ? "True" : "False"));
}

void KRVMManager::ShowInterstitial(const std::string& location, const std::function<void()>& endCallback) {
  KRVMAgent& agent = KRVMAgent::Instance();
  ShowOrEnd(agent.isInterstitialReady(location),
            [&](std::function<void()> end) { return agent.showInterstitial(location, std::move(end)); }, endCallback);
}

void KRVMManager::ShowMoreGames(const std::function<void()>& endCallback) {
  KRVMAgent& agent = KRVMAgent::Instance();
  ShowOrEnd(agent.isMoreGameReady(), [&](std::function<void()> end) { return agent.showMoreGame(std::move(end)); },
            endCallback);
}

void KRVMManager::SetConsent(bool state) { KRVMAgent::Instance().setConsent(state); }
