#pragma once
// A DES string cipher: CBC with the key as IV, PKCS7 padding, UTF-8 text in, Base64 out. Single DES
// lives in OpenSSL's legacy provider, loaded into a library context of its own.
#include <cstdint>
#include <string>
#include <vector>

class WATCrypt {
 public:
  explicit WATCrypt(const std::string& strKey);

  std::vector<std::uint8_t> Skey;

  // Both throw std::runtime_error: a key that is not 8 bytes, DES unavailable, a text that does
  // not decrypt.
  std::string Encrypt(const std::string& p_data);
  std::string Decrypt(const std::string& p_data);
};
