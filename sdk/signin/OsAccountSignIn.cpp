/*
 * Simulates the operating system's account sign-in with a queue that the game drains.
 * GetCredentialState and Login consult the script when called and queue a closure; Update runs the
 * closures whose count has run out. A credential check settles its answer when it is asked,
 * whereas a successful login changes the ledger only on delivery. The support flag, nonce, queue
 * and script are process memory that ResetForTests clears; the signed-in and revoked flags are in
 * the ledger's "osAccount" section.
 */
#include "sdk/signin/OsAccountSignIn.h"

#include "sdk/signin/SignInLedger.h"
#include "sdk/signin/SignInOutcome.h"

namespace sdk {
namespace {

struct Answer {
  // Update calls still to pass before delivery: 0 goes out on the next Update, 2 on the third.
  int due;
  std::function<void()> deliver;
};

struct State {
  bool supported = false;
  std::string nonce;
  std::vector<Answer> answers;
  CallScript script;
};

State& S() {
  static State state;
  return state;
}

engine::Json& Saved() { return SignInLedger::Section("osAccount"); }

void Queue(const std::optional<ScriptedOutcome>& outcome, std::function<void()> deliver) {
  const int late = outcome && outcome->kind == ScriptedOutcomeKind::Late ? outcome->polls : 0;
  S().answers.push_back({late, std::move(deliver)});
}

}  // namespace

bool OsAccountSignIn::IsSupported() { return S().supported; }
void OsAccountSignIn::SetSupported(bool supported) { S().supported = supported; }

void OsAccountSignIn::GetCredentialState(const std::string& userId, std::function<void(CredentialState)> onState,
                                         std::function<void(const std::string&)> onError) {
  const auto outcome = S().script.Next("credentialState");
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  // Comes before the state is worked out, because the last branch below reads the flag this sets.
  // The answer is therefore Revoked only for the signed-in user's own id; another id still gets
  // NotFound.
  if (outcome && SignInOutcome::Is(*outcome, SignInOutcome::Revoked)) RevokeUser();
  // Left empty it selects onError on delivery. Scripted answers are tried first and the ledger
  // last, so a scripted "transferred" wins even when nobody is signed in.
  std::optional<CredentialState> state;
  std::string error;
  if (outcome && outcome->kind == ScriptedOutcomeKind::ErrorStatus && outcome->status == "notFound")
    state = CredentialState::NotFound;
  else if (outcome && outcome->kind == ScriptedOutcomeKind::ErrorStatus && outcome->status == "transferred")
    state = CredentialState::Transferred;
  else if (outcome && (outcome->kind == ScriptedOutcomeKind::NoNetwork || outcome->kind == ScriptedOutcomeKind::Throw ||
                       SignInOutcome::Is(*outcome, SignInOutcome::Refused)))
    error = outcome->kind == ScriptedOutcomeKind::ErrorStatus ? outcome->message : "no network";
  else if (userId.empty() || userId != User() || !engine::json::GetBool(Saved(), "signedIn"))
    state = CredentialState::NotFound;
  else
    state = engine::json::GetBool(Saved(), "revoked") ? CredentialState::Revoked : CredentialState::Authorized;
  Queue(outcome, [state, error, onState = std::move(onState), onError = std::move(onError)] {
    if (state) {
      if (onState) onState(*state);
    } else if (onError) {
      onError(error);
    }
  });
}

void OsAccountSignIn::Login(const std::string& nonce, std::function<void(const OsAccountCredential&)> onSuccess,
                            std::function<void(const std::string&)> onError) {
  // Kept before the script is read, so LastNonce also shows the nonce of a login that is refused
  // or never answered.
  S().nonce = nonce;
  const auto outcome = S().script.Next("login");
  if (outcome && outcome->kind == ScriptedOutcomeKind::Never) return;
  if (outcome && (outcome->kind == ScriptedOutcomeKind::NoNetwork || SignInOutcome::Is(*outcome, SignInOutcome::Refused) ||
                  SignInOutcome::Is(*outcome, SignInOutcome::Cancelled))) {
    // Only an ErrorStatus outcome brings its own message; NoNetwork gets the fixed text.
    const std::string error = outcome->kind == ScriptedOutcomeKind::ErrorStatus ? outcome->message : "no network";
    Queue(outcome, [error, onError = std::move(onError)] {
      if (onError) onError(error);
    });
    return;
  }
  const bool expired = outcome && SignInOutcome::Is(*outcome, SignInOutcome::Expired);
  const bool revoked = outcome && SignInOutcome::Is(*outcome, SignInOutcome::Revoked);
  const bool unreadable = outcome && outcome->kind == ScriptedOutcomeKind::Throw;
  Queue(outcome, [expired, revoked, unreadable, onSuccess = std::move(onSuccess)] {
    // A new sign-in authorises the game again.
    engine::Json& saved = Saved();
    saved["signedIn"] = true;
    // Clears the account's flag only. Tokens revoked earlier stay refused, since Verify reads the
    // flag stored with each token.
    saved["revoked"] = false;
    OsAccountCredential credential;
    credential.user = User();
    const std::string token = SignInLedger::Issue(Provider, credential.user, expired, revoked);
    // An unreadable credential still reaches onSuccess with its user id; just the token is left
    // null. Otherwise the token text is copied byte for byte.
    if (!unreadable) credential.identityToken = std::vector<std::uint8_t>(token.begin(), token.end());
    SignInLedger::Save();
    if (onSuccess) onSuccess(credential);
  });
}

void OsAccountSignIn::Update() {
  std::vector<Answer> due;
  std::vector<Answer> waiting;
  // The queue is split and replaced before any callback runs. A callback that calls Login then
  // appends to the new list and is answered by a later Update; delivering inside this loop would
  // let that append invalidate the iteration.
  for (auto& answer : S().answers) (answer.due <= 0 ? due : waiting).push_back(std::move(answer));
  for (auto& answer : waiting) --answer.due;
  S().answers = std::move(waiting);
  for (auto& answer : due) answer.deliver();
}

void OsAccountSignIn::SetUser(const std::string& account) { SignInLedger::SetDeviceAccount("osAccount", "user", account); }

std::string OsAccountSignIn::User() { return SignInLedger::DeviceAccount("osAccount", "user", "user-"); }

// The flag is set first because RevokeAccount ends with a save, which writes this change as well.
void OsAccountSignIn::RevokeUser() {
  Saved()["revoked"] = true;
  SignInLedger::RevokeAccount(Provider, User());
}

const std::string& OsAccountSignIn::LastNonce() { return S().nonce; }
CallScript& OsAccountSignIn::Script() { return S().script; }
void OsAccountSignIn::ResetForTests() { S() = State{}; }

}  // namespace sdk
