/*
 * Keeps named texts in the ledger's "secure" section; each Set or Delete saves the whole ledger.
 */
#include "sdk/signin/SecureStorage.h"

#include "sdk/signin/SignInLedger.h"

namespace sdk {
namespace {
engine::Json& Saved() { return SignInLedger::Section("secure"); }
}  // namespace

std::string SecureStorage::Get(const std::string& name) { return engine::json::GetString(Saved(), name); }

void SecureStorage::Set(const std::string& name, const std::string& value) {
  Saved()[name] = value;
  SignInLedger::Save();
}

void SecureStorage::Delete(const std::string& name) {
  Saved().erase(name);
  SignInLedger::Save();
}

// Also true for a stored empty text, which Get cannot tell from a missing name.
bool SecureStorage::Has(const std::string& name) { return Saved().contains(name); }

}  // namespace sdk
