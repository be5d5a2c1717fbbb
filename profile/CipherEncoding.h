#pragma once
// The text encodings the cipher utilities take: ASCII (anything above 127 becomes '?'), UTF-8 and
// "Unicode" (little-endian UTF-16).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class CipherEncoding { ASCII, UTF8, Unicode };

struct CipherText {
  static std::vector<std::uint8_t> GetBytes(std::string_view text, CipherEncoding encoding);
  static std::string GetString(const std::vector<std::uint8_t>& bytes, CipherEncoding encoding);
  static std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
  static std::vector<std::uint8_t> AsBytes(std::string_view text) { return {text.begin(), text.end()}; }
};
