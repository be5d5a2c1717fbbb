/*
 * Offers the same sealing of text in two forms, as raw bytes and as a Base64 string; the Try calls
 * report by their result whether text was recovered.
 */
#pragma once
// The publisher's string cipher interface.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IAS {
 public:
  virtual ~IAS() = default;
  virtual std::vector<std::uint8_t> Encrypt(const std::optional<std::string>& text) = 0;
  virtual bool TryDecrypt(const std::optional<std::vector<std::uint8_t>>& bytes, std::string& text) = 0;
  virtual std::string EncryptS(const std::optional<std::string>& text) = 0;
  virtual bool TryDecryptS(const std::string& base64, std::string& text) = 0;
};
