/*
 * Turns a password into a random salt and a slow derived key, both as hex, and checks a password
 * by deriving again with the stored salt and iteration count. Equal inputs give equal keys, so
 * comparing keys is enough.
 */
#include "sdk/backend/PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <random>
#include <vector>

namespace sdk {
namespace {

constexpr int kKeyBytes = 32;

std::string ToHex(const unsigned char* data, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: byte 0x3f becomes "3f".
    text += digits[data[i] >> 4];
    text += digits[data[i] & 0xf];
  }
  return text;
}

// Reads lowercase hex only, as ToHex writes it: "3f" gives 3 * 16 + 15 = 63. One bad digit empties
// the whole result, and an odd last character is ignored.
std::vector<unsigned char> FromHex(const std::string& text) {
  std::vector<unsigned char> bytes;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = nibble(text[i]), low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return {};
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return bytes;
}

std::vector<unsigned char> Derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
  std::vector<unsigned char> key(kKeyBytes);
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                    iterations, EVP_sha256(), kKeyBytes, key.data());
  return key;
}

}  // namespace

PasswordHasher::Hashed PasswordHasher::Hash(const std::string& password) const {
  std::vector<unsigned char> salt = FromHex(RandomHex(16));
  std::vector<unsigned char> key = Derive(password, salt, iterations_);
  // The count is returned with the key, so stored passwords still verify after the configured
  // count changes.
  return {ToHex(salt.data(), salt.size()), ToHex(key.data(), key.size()), iterations_};
}

bool PasswordHasher::Verify(const std::string& password, const std::string& saltHex, const std::string& keyHex,
                            int iterations) {
  const std::vector<unsigned char> expected = FromHex(keyHex);
  // Malformed key text decodes to the wrong size and fails here, which also guarantees equal
  // lengths for the comparison below.
  if (expected.size() != static_cast<std::size_t>(kKeyBytes) || iterations < 1) return false;
  const std::vector<unsigned char> key = Derive(password, FromHex(saltHex), iterations);
  // Takes the same time wherever the bytes differ, so timing does not show how much matched.
  return CRYPTO_memcmp(key.data(), expected.data(), key.size()) == 0;
}

std::string PasswordHasher::RandomHex(int bytes) {
  std::vector<unsigned char> data(static_cast<std::size_t>(bytes));
  if (RAND_bytes(data.data(), bytes) != 1) {
    std::random_device device;  // only if the system generator is unavailable
    for (auto& byte : data) byte = static_cast<unsigned char>(device());
  }
  return ToHex(data.data(), data.size());
}

}  // namespace sdk
