#pragma once
// The sign-in stand-ins' tokens carry their own proof: a random part, the provider account, and an
// HMAC-SHA256 over the provider, the account and the random part, keyed by "tokenKey" of a settings
// file (resources/Settings/SignIn.json). A backend server holding the same file checks a token
// without the device's ledger; an altered or forged token fails the check.
#include <optional>
#include <string>

namespace sdk {

struct SignInToken {
  // The key of a settings file ({"tokenKey": ...}); empty when the file or the key is missing.
  static std::string KeyFromFile(const std::string& path);
  static std::string Sign(const std::string& key, const std::string& provider, const std::string& account);
  // The provider account the token names, when its proof holds under `key`.
  static std::optional<std::string> Check(const std::string& key, const std::string& provider, const std::string& token);
};

}  // namespace sdk
