#pragma once
// A password-based string cipher: AES-128-CBC with PKCS#7 padding, the key derived from the password
// by PBKDF2-HMAC-SHA1 (1000 rounds) with the message's random IV as salt; the IV leads the output.
// The publisher's salt is a setting ("Settings/VantrelleSecurity", "salt"), kept with the cipher
// though the key does not use it.
#include "platform/IAS.h"

class ISec : public IAS {
 public:
  explicit ISec(std::string password);

  // A missing text throws std::invalid_argument naming "data".
  std::vector<std::uint8_t> Encrypt(const std::optional<std::string>& text) override;
  bool TryDecrypt(const std::optional<std::vector<std::uint8_t>>& bytes, std::string& text) override;
  std::string EncryptS(const std::optional<std::string>& text) override;
  bool TryDecryptS(const std::string& base64, std::string& text) override;

  static constexpr int Iterations = 1000;
  const std::string& salt() const { return salt_; }

 private:
  std::vector<std::uint8_t> Key(const std::vector<std::uint8_t>& iv) const;

  std::string mPassword;
  std::string salt_;
};
