/*
 * Makes and checks tokens that need no stored list, because the key alone is enough to recompute
 * their code. A token is three parts joined by dots: a random nonce, the account in hex and an
 * HMAC-SHA256 in hex. Sign and Check both go through Mac, so a change to its message makes tokens
 * already handed out fail. The provider is covered by the code but not carried in the token, so
 * Check has to be given the same one.
 */
#include "sdk/signin/SignInToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "sdk/backend/PasswordHasher.h"

namespace sdk {
namespace {

// Splits each byte into its high and low four bits: 74 gives 4 and 10, written "4a". The digits
// must stay lower case, as FromHex refuses capitals.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// Reverses Hex: "4a" gives 4 * 16 + 10 = 74. An odd length or a foreign character gives nothing,
// while empty text gives an empty string that Check turns away itself.
std::optional<std::string> FromHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::string Mac(const std::string& key, const std::string& provider, const std::string& account, const std::string& nonce) {
  // The line breaks mark where fields end; without them "ab" with "c" and "a" with "bc" would give
  // the same message.
  const std::string message = provider + "\n" + account + "\n" + nonce;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
       message.size(), out, &length);
  return Hex(out, length);
}

}  // namespace

std::string SignInToken::KeyFromFile(const std::string& path) {
  std::ifstream file(path);
  // A missing file, unparsable text or absent entry all end as an empty key, with which Check
  // refuses every token.
  if (!file) return {};
  std::stringstream text;
  text << file.rdbuf();
  const auto settings = engine::json::Parse(text.str(), path);
  return settings ? engine::json::GetString(*settings, "tokenKey") : std::string();
}

std::string SignInToken::Sign(const std::string& key, const std::string& provider, const std::string& account) {
  const std::string nonce = PasswordHasher::RandomHex(12);
  // Hex keeps a dot in the account from being read as a separator: "a.b" becomes "612e62".
  const std::string name = Hex(reinterpret_cast<const unsigned char*>(account.data()), account.size());
  return nonce + "." + name + "." + Mac(key, provider, account, nonce);
}

std::optional<std::string> SignInToken::Check(const std::string& key, const std::string& provider,
                                              const std::string& token) {
  if (key.empty()) return std::nullopt;
  const std::size_t first = token.find('.');
  // Passes a missing first dot on as npos; searching from npos + 1 would wrap round to the start
  // of the text.
  const std::size_t second = first == std::string::npos ? first : token.find('.', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::string nonce = token.substr(0, first);
  const auto account = FromHex(token.substr(first + 1, second - first - 1));
  const std::string mac = token.substr(second + 1);
  if (nonce.empty() || !account || account->empty()) return std::nullopt;
  const std::string expected = Mac(key, provider, *account, nonce);
  // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both sides.
  // Its running time does not depend on where they differ, unlike an ordinary comparison.
  if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) != 0) return std::nullopt;
  return account;
}

}  // namespace sdk
