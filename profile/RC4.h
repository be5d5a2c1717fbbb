#pragma once
// RC4 with the start of its keystream thrown away (768 bytes unless told). Every Crypt starts from
// the state reached after the discard, so calls do not affect each other and encrypting is
// decrypting.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/CipherEncoding.h"

class RC4 {
 public:
  static constexpr int DefaultDropCount = 768;

  // An empty key has no key schedule: std::invalid_argument.
  RC4(const std::string& key, int dropCount);
  explicit RC4(const std::string& key);
  RC4(const std::string& key, CipherEncoding encoding, int dropCount);
  RC4(const std::string& key, CipherEncoding encoding);
  RC4(const std::vector<std::uint8_t>& key, int dropCount);
  explicit RC4(const std::vector<std::uint8_t>& key);

  std::array<std::uint8_t, 256> S{};
  unsigned BaseI = 0;
  unsigned BaseJ = 0;

  std::vector<std::uint8_t> Crypt(const std::vector<std::uint8_t>& input) const;
  std::vector<std::uint8_t> Encrypt(const std::string& text) const;
  std::vector<std::uint8_t> Encrypt(const std::string& text, CipherEncoding encoding) const;
  std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& bytes) const;
  std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& bytes) const;
  std::string DecryptString(const std::vector<std::uint8_t>& bytes) const;
  std::string DecryptString(const std::vector<std::uint8_t>& bytes, CipherEncoding encoding) const;
};
