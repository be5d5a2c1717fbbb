#include "sdk/social/SocialSdk.h"

namespace sdk {
namespace {
struct State {
  bool initialized = false;
  int activations = 0;
  CallScript script;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::Init(const std::function<void()>& onInitComplete) {
  const auto outcome = S().script.Next("init");
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  if (!outcome || outcome->kind == ScriptedOutcomeKind::Answer) S().initialized = true;
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++S().activations; }
int SocialSdk::ActivationCount() { return S().activations; }
CallScript& SocialSdk::Script() { return S().script; }
void SocialSdk::ResetForTests() { S() = State{}; }

}  // namespace sdk
