/*
 * Simulates a games sign-in whose answers follow a script. Authenticate takes the next scripted
 * outcome at once, then posts a closure that replaces the saved token, writes the ledger and calls
 * back; until that closure runs, IsAuthenticated and GetIdToken still answer from the previous
 * sign-in. The configuration, call count and script live in process memory, while the
 * authenticated flag and token sit in the ledger's "games" section and so outlast ResetForTests.
 */
#include "sdk/signin/GamesSignIn.h"

#include <stdexcept>

#include "sdk/signin/FrameDelivery.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/signin/SignInOutcome.h"

namespace sdk {
namespace {

struct State {
  bool configured = false;
  bool idToken = false;
  int authenticateCount = 0;
  CallScript script;
};

State& S() {
  static State state;
  return state;
}

engine::Json& Saved() { return SignInLedger::Section("games"); }

}  // namespace

void GamesSignIn::Configure(bool requestIdToken, bool, bool) {
  S().configured = true;
  S().idToken = requestIdToken;
}

bool GamesSignIn::IsConfigured() { return S().configured; }

void GamesSignIn::Authenticate(const std::function<void(bool)>& callback) {
  ++S().authenticateCount;
  const auto outcome = S().script.Next("authenticate");
  // Leaves before anything is posted, so the saved sign-in stays as it was and the callback is not
  // run; the attempt has already been counted.
  if (outcome && outcome->kind == ScriptedOutcomeKind::Throw) throw std::runtime_error(outcome->code);
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  const bool refused = outcome && (outcome->kind == ScriptedOutcomeKind::NoNetwork ||
                                   SignInOutcome::Is(*outcome, SignInOutcome::Refused) ||
                                   SignInOutcome::Is(*outcome, SignInOutcome::Cancelled));
  const bool expired = outcome && SignInOutcome::Is(*outcome, SignInOutcome::Expired);
  const bool revoked = outcome && SignInOutcome::Is(*outcome, SignInOutcome::Revoked);
  const int late = outcome && outcome->kind == ScriptedOutcomeKind::Late ? outcome->polls : 0;
  FrameDelivery::Post(
      [callback, refused, expired, revoked] {
        engine::Json& saved = Saved();
        // Runs for a refusal too, so a failed new sign-in also ends the earlier token. It has to
        // come before the assignment below, which overwrites the text needed to find the entry.
        SignInLedger::Forget(engine::json::GetString(saved, "token"));
        saved["authenticated"] = !refused;
        saved["token"] = refused ? "" : SignInLedger::Issue(Provider, Player(), expired, revoked);
        // Issue saves before the new token reaches this section, and a refusal issues nothing, so
        // this save is the one that records the result.
        SignInLedger::Save();
        if (callback) callback(!refused);
      },
      late);
}

bool GamesSignIn::IsAuthenticated() { return engine::json::GetBool(Saved(), "authenticated"); }

std::string GamesSignIn::GetIdToken() {
  // The script advances on every read, even when the player is not authenticated.
  const auto outcome = S().script.Next("idToken");
  if (outcome && outcome->kind == ScriptedOutcomeKind::Empty) return {};
  if (!IsAuthenticated() || !S().idToken) return {};
  return engine::json::GetString(Saved(), "token");
}

void GamesSignIn::SignOut() {
  Saved()["authenticated"] = false;
  Saved()["token"] = "";
  SignInLedger::Save();
}

void GamesSignIn::SetPlayer(const std::string& account) { SignInLedger::SetDeviceAccount("games", "player", account); }

std::string GamesSignIn::Player() { return SignInLedger::DeviceAccount("games", "player", "player-"); }

int GamesSignIn::AuthenticateCount() { return S().authenticateCount; }
CallScript& GamesSignIn::Script() { return S().script; }
void GamesSignIn::ResetForTests() { S() = State{}; }

}  // namespace sdk
