#pragma once
// Scripted outcomes of the sign-in stand-ins, in the common form of sdk/common/CallScript.h:
//   Refuse    the provider says no (a failed sign-in, an error)
//   Cancel    the player closed the sign-in
//   Throw     the call itself throws (where the provider's call may), or its answer is unreadable
//   Late      the real answer, `frames` frames (or updates) later than usual
//   Revoke    a credential check finds the credential revoked; a sign-in issues a revoked token
//   Expire    the sign-in succeeds with a token that has already expired
// The backend refuses a revoked or expired token ("401"). Never (no answer at all) also works.
#include "sdk/common/CallScript.h"

namespace sdk {

struct SignInOutcome {
  static constexpr const char* Refused = "refused";
  static constexpr const char* Cancelled = "cancelled";
  static constexpr const char* Revoked = "revoked";
  static constexpr const char* Expired = "expired";

  static ScriptedOutcome Refuse() { return ScriptedOutcome::ErrorStatus(Refused, "SignInRefused", "sign-in refused"); }
  static ScriptedOutcome Cancel() { return ScriptedOutcome::ErrorStatus(Cancelled, "SignInCancelled", "cancelled"); }
  static ScriptedOutcome Throw(std::string what = "sign-in failed") { return ScriptedOutcome::Throw(std::move(what)); }
  static ScriptedOutcome Late(int frames) { return ScriptedOutcome::Late(frames); }
  static ScriptedOutcome Revoke() { return ScriptedOutcome::ErrorStatus(Revoked, "CredentialRevoked", "revoked"); }
  static ScriptedOutcome Expire() { return ScriptedOutcome::ErrorStatus(Expired, "TokenExpired", "expired"); }

  static bool Is(const ScriptedOutcome& outcome, const char* status) {
    return outcome.kind == ScriptedOutcomeKind::ErrorStatus && outcome.status == status;
  }
};

}  // namespace sdk
