#pragma once
// One pass of an OpenSSL block cipher in CBC mode with PKCS7 padding, shared by AES and DES.
#include <cstdint>
#include <vector>

struct evp_cipher_st;

struct BlockCipher {
  // Throws std::runtime_error when the cipher refuses (a wrong key, a text that does not decrypt).
  static std::vector<std::uint8_t> Run(const evp_cipher_st* cipher, bool encrypt, const std::vector<std::uint8_t>& key,
                                       const std::vector<std::uint8_t>& iv, const std::vector<std::uint8_t>& input);
};
