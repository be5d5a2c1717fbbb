/*
 * Wraps OpenSSL's one-shot digest and block Base64 calls, returning results as strings. The digest
 * functions share Digest and then go through Hex or Base64Encode; Base64Decode checks the text
 * itself before handing it to OpenSSL.
 */
#include "engine/Crypto.h"

#include <openssl/evp.h>

#include <array>

namespace engine {
namespace {

// N must equal the digest size of `type` (16 for MD5, 32 for SHA-256), since EVP_Digest writes
// that many bytes into the array.
template <std::size_t N>
std::array<unsigned char, N> Digest(std::string_view bytes, const EVP_MD* type) {
  std::array<unsigned char, N> digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, type, nullptr);
  return digest;
}

std::array<unsigned char, 16> Md5(std::string_view bytes) { return Digest<16>(bytes, EVP_md5()); }

template <std::size_t N>
std::string Hex(const std::array<unsigned char, N>& digest) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex(2 * N, '0');
  for (std::size_t i = 0; i < N; ++i) {
    // High half first: byte 0xAF becomes 'a', then 'f'.
    hex[2 * i] = digits[digest[i] >> 4];
    hex[2 * i + 1] = digits[digest[i] & 0x0f];
  }
  return hex;
}

}  // namespace

std::string Crypto::Md5Hex(std::string_view bytes) { return Hex(Md5(bytes)); }

std::string Crypto::Sha256Hex(std::string_view bytes) { return Hex(Digest<32>(bytes, EVP_sha256())); }

std::string Crypto::Md5Base64(std::string_view bytes) {
  const auto digest = Md5(bytes);
  return Base64Encode(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  // Each started group of three bytes takes four characters, so a 16-byte MD5 gives 4 * 6 = 24.
  // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // Returns early because the padding tests below read the last two characters.
  if (text.empty()) return std::string();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    // '=' may stand only in the last two places and only with '=' after it: "QQ==" passes, "QQ=A"
    // does not.
    const bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
    if (!alphabet && !padding) return std::nullopt;
  }
  std::string bytes(3 * (text.size() / 4), '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // The block decoder counts padding as zero bytes; drop them.
  std::size_t length = static_cast<std::size_t>(written);
  // "QQ==" decodes to three bytes, and its two padding characters cut that to the single byte "A".
  if (text.back() == '=') --length;
  if (text[text.size() - 2] == '=') --length;
  bytes.resize(length);
  return bytes;
}

}  // namespace engine
