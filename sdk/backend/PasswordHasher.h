#pragma once
// Salted PBKDF2-HMAC-SHA256 for custom-account passwords. Only the salt and the derived key are
// stored; the password itself is never kept or logged.
#include <string>

namespace sdk {

class PasswordHasher {
 public:
  explicit PasswordHasher(int iterations) : iterations_(iterations < 1 ? 1 : iterations) {}

  struct Hashed {
    std::string salt;  // hex
    std::string key;   // hex
    int iterations = 0;
  };
  Hashed Hash(const std::string& password) const;
  static bool Verify(const std::string& password, const std::string& saltHex, const std::string& keyHex, int iterations);

  // Random bytes as hex text (session tokens, ids).
  static std::string RandomHex(int bytes);

 private:
  int iterations_;
};

}  // namespace sdk
