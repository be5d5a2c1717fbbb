#pragma once
// A request sealer: {"d": text, "h": salted MD5 of the text} through RC4 (drop 27), as Base64.
// Its key phrase and salt are cipher settings; without them it seals nothing.
#include <optional>
#include <string>

#include "profile/RC4.h"

class ServerEncryptor {
 public:
  ServerEncryptor();

  std::optional<RC4> m_RC4;
  std::string fruit_k;
  std::string your_k;
  int drop_count = 27;

  // The empty text when the settings are missing.
  std::string EncryptData(const std::string& dataString);
  // The empty text, after "Invalid Encryption Hash Key", when the check does not match; the empty
  // text too when the text does not decode.
  std::string DecryptData(const std::string& encryptedString);
};
