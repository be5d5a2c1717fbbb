#pragma once
// Digests and text encodings of the base library, over OpenSSL.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Crypto {
  // MD5 of the bytes as 32 lower-case hexadecimal digits.
  static std::string Md5Hex(std::string_view bytes);
  // SHA-256 of the bytes as 64 lower-case hexadecimal digits.
  static std::string Sha256Hex(std::string_view bytes);
  // MD5 of the bytes as Base64 text (24 characters).
  static std::string Md5Base64(std::string_view bytes);
  // Standard Base64 with padding, no line breaks.
  static std::string Base64Encode(std::string_view bytes);
  // Nothing when the text is not valid padded Base64.
  static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace engine
