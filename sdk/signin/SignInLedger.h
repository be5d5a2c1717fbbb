#pragma once
// What the sign-in stand-ins keep between runs, as the real services keep it on the device and on
// their servers: the provider accounts signed in here, the tokens they issued (with expiry and
// revocation) and the secure credential storage. In memory unless Open names a file; the program
// keeps it in its data folder. The backend service asks Verify for every federated login.
#include <optional>
#include <string>

#include "engine/Json.h"

namespace sdk {

struct SignInLedger {
  // Reads the file when it exists and writes every change back to it.
  static void Open(const std::string& path);
  // Empty and in memory again.
  static void ResetForTests();

  // A new token for the provider account; an expired or revoked one is refused by Verify.
  static std::string Issue(const std::string& provider, const std::string& account, bool expired = false,
                           bool revoked = false);
  // The provider account of a token this ledger issued, still valid; nothing for a forged, expired
  // or revoked one.
  static std::optional<std::string> Verify(const std::string& provider, const std::string& token);
  // A token replaced by a newer one of the same sign-in is forgotten, so the state stays small.
  static void Forget(const std::string& token);
  // Every token issued so far to the account is refused from now on.
  static void RevokeAccount(const std::string& provider, const std::string& account);

  // The provider account a stand-in signs this device in as: the one set under `key` of its section,
  // else `prefix` and a part of the device id (the same on every start).
  static std::string DeviceAccount(const std::string& section, const std::string& key, const std::string& prefix);
  static void SetDeviceAccount(const std::string& section, const std::string& key, const std::string& account);

  // One stand-in's own section ("games", "osAccount", "social", "secure"); Save after changing it.
  static engine::Json& Section(const std::string& name);
  static void Save();
};

}  // namespace sdk
