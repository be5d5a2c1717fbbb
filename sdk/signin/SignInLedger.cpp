/*
 * Holds one JSON object in memory and mirrors it to a file once Open has named one. Other sign-in
 * code edits its section through the reference that Section returns and then calls Save, which
 * rewrites the whole object. Tokens have a section of their own, keyed by the token text: Issue
 * adds an entry, RevokeAccount flags it, Forget erases it and Verify checks it.
 */
#include "sdk/signin/SignInLedger.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SystemInfo.h"
#include "sdk/backend/PasswordHasher.h"

namespace sdk {
namespace {

struct State {
  std::string path;
  engine::Json data = engine::Json::object();
};

State& S() {
  static State state;
  return state;
}

engine::Json& Tokens() { return SignInLedger::Section("tokens"); }

}  // namespace

void SignInLedger::Open(const std::string& path) {
  State& state = S();
  state.path = path;
  // Cleared before the read, so a missing file gives an empty state and not what an earlier path
  // had loaded.
  state.data = engine::Json::object();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = engine::json::ParseQuietly(text.str());
  // Valid JSON of another type, such as a list, is refused too. The path stays set, so the next
  // Save replaces the unreadable file.
  if (parsed && parsed->is_object())
    state.data = std::move(*parsed);
  else
    engine::Log::Warning("sign-in state unreadable; starting signed out: " + path);
}

void SignInLedger::ResetForTests() { S() = State{}; }

engine::Json& SignInLedger::Section(const std::string& name) {
  // Indexing inserts a null for a new name; the check below turns that, or a value of a wrong
  // type, into an empty object that callers can index.
  engine::Json& section = S().data[name];
  if (!section.is_object()) section = engine::Json::object();
  return section;
}

void SignInLedger::Save() {
  const State& state = S();
  if (state.path.empty()) return;
  // Written aside and renamed, so a cut-off write never leaves half a file.
  const std::string temporary = state.path + ".tmp";
  {
    // Scoped so that the stream is closed before the rename moves the file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << state.data.dump();
    if (!out) {
      engine::Log::Warning("sign-in state not written: " + state.path);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, state.path, error);
  if (error) engine::Log::Warning("sign-in state not written: " + state.path);
}

std::string SignInLedger::Issue(const std::string& provider, const std::string& account, bool expired, bool revoked) {
  const std::string token = PasswordHasher::RandomHex(24);
  Tokens()[token] = {{"provider", provider}, {"account", account}, {"expired", expired}, {"revoked", revoked}};
  Save();
  return token;
}

std::optional<std::string> SignInLedger::Verify(const std::string& provider, const std::string& token) {
  const engine::Json& tokens = Tokens();
  auto it = tokens.find(token);
  if (it == tokens.end() || !it->is_object()) return std::nullopt;
  const std::string account = engine::json::GetString(*it, "account");
  // A token is bound to its provider: one issued for "Google" is refused when presented for
  // "Apple".
  if (engine::json::GetString(*it, "provider") != provider || account.empty()) return std::nullopt;
  if (engine::json::GetBool(*it, "expired") || engine::json::GetBool(*it, "revoked")) return std::nullopt;
  return account;
}

std::string SignInLedger::DeviceAccount(const std::string& section, const std::string& key, const std::string& prefix) {
  const std::string account = engine::json::GetString(Section(section), key);
  // With the prefix "player-" and a 32-character device id the result has 7 + 16 = 23 characters.
  // Setting an empty account brings this default back.
  return account.empty() ? prefix + engine::SystemInfo::deviceUniqueIdentifier.substr(0, 16) : account;
}

void SignInLedger::SetDeviceAccount(const std::string& section, const std::string& key, const std::string& account) {
  Section(section)[key] = account;
  Save();
}

void SignInLedger::Forget(const std::string& token) {
  // An empty or unknown token erases nothing and costs no write, as on a first sign-in.
  if (Tokens().erase(token) > 0) Save();
}

void SignInLedger::RevokeAccount(const std::string& provider, const std::string& account) {
  for (auto& entry : Tokens())
    if (engine::json::GetString(entry, "provider") == provider && engine::json::GetString(entry, "account") == account)
      entry["revoked"] = true;
  // Saves even when no token matched; RevokeUser relies on this for its own flag.
  Save();
}

}  // namespace sdk
