/*
 * Simulates a social network's login on this device. Scripted outcomes, the activation count and
 * the last permissions live in one in-process State, while the token lives in the ledger's
 * "social" section. Init and LogInWithReadPermissions each take the next scripted outcome; a login
 * then posts its answer through FrameDelivery, and the new token is written only when that answer
 * is delivered. IsLoggedIn and CurrentAccessToken read the saved section on each call, so they
 * change at delivery and not at the login call.
 */
#include "sdk/social/SocialSdk.h"

#include "sdk/signin/FrameDelivery.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/signin/SignInOutcome.h"

namespace sdk {
namespace {
// ResetForTests replaces this as a whole; the saved token is not part of it and is left alone by
// that reset.
struct State {
  bool initialized = false;
  int activations = 0;
  std::vector<std::string> permissions;
  CallScript script;
};
State& S() {
  static State state;
  return state;
}
engine::Json& Saved() { return SignInLedger::Section("social"); }
}  // namespace

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::Init(const std::function<void()>& onInitComplete) {
  const auto outcome = S().script.Next("init");
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  // Outcomes other than Answer leave the flag as it was but still call back, so the callback alone
  // does not prove success.
  if (!outcome || outcome->kind == ScriptedOutcomeKind::Answer) S().initialized = true;
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++S().activations; }
int SocialSdk::ActivationCount() { return S().activations; }

bool SocialSdk::IsLoggedIn() { return !CurrentAccessToken().empty(); }

std::string SocialSdk::CurrentAccessToken() { return engine::json::GetString(Saved(), "token"); }

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         const std::function<void(SocialLoginResult)>& callback) {
  // Recorded before the script is read, so a login that never answers still shows in
  // LastPermissions.
  S().permissions = permissions;
  const auto outcome = S().script.Next("login");
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  SocialLoginResult result = SocialLoginResult::Done;
  if (outcome && SignInOutcome::Is(*outcome, SignInOutcome::Cancelled))
    result = SocialLoginResult::Cancelled;
  else if (outcome && (outcome->kind == ScriptedOutcomeKind::NoNetwork || outcome->kind == ScriptedOutcomeKind::Throw ||
                       SignInOutcome::Is(*outcome, SignInOutcome::Refused)))
    result = SocialLoginResult::Failed;
  // An expired or revoked outcome does not fail the login: the flags only travel to Issue with the
  // new token.
  const bool expired = outcome && SignInOutcome::Is(*outcome, SignInOutcome::Expired);
  const bool revoked = outcome && SignInOutcome::Is(*outcome, SignInOutcome::Revoked);
  const int late = outcome && outcome->kind == ScriptedOutcomeKind::Late ? outcome->polls : 0;
  FrameDelivery::Post(
      [callback, result, expired, revoked] {
        if (result == SocialLoginResult::Done) {
          // The old token must be forgotten before the assignment below overwrites the only saved
          // copy read here. Player() is also read at delivery, so a SetPlayer made while the
          // answer is pending counts.
          SignInLedger::Forget(CurrentAccessToken());
          Saved()["token"] = SignInLedger::Issue(Provider, Player(), expired, revoked);
          SignInLedger::Save();
        }
        if (callback) callback(result);
      },
      late);
}

void SocialSdk::LogOut() {
  Saved()["token"] = "";
  SignInLedger::Save();
}

const std::vector<std::string>& SocialSdk::LastPermissions() { return S().permissions; }

void SocialSdk::SetPlayer(const std::string& account) { SignInLedger::SetDeviceAccount("social", "player", account); }

std::string SocialSdk::Player() { return SignInLedger::DeviceAccount("social", "player", "friend-"); }

CallScript& SocialSdk::Script() { return S().script; }
void SocialSdk::ResetForTests() { S() = State{}; }

}  // namespace sdk
