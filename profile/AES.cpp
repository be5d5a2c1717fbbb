/*
 * Encrypts text to Base64 and back with a key and IV held in public fields. Encrypt and Decrypt
 * both derive the byte forms anew through Setting, check the lengths and hand the bytes to
 * BlockCipher. They report failure differently: Encrypt returns a message or an empty string,
 * while Decrypt throws.
 */
#include "profile/AES.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>

#include "engine/Crypto.h"
#include "profile/BlockCipher.h"
#include "profile/CipherEncoding.h"

namespace {

std::vector<std::uint8_t> Run(bool encrypt, const std::vector<std::uint8_t>& key, const std::vector<std::uint8_t>& iv,
                              const std::vector<std::uint8_t>& input) {
  return BlockCipher::Run(key.size() == 32 ? EVP_aes_256_cbc() : EVP_aes_128_cbc(), encrypt, key, iv, input);
}

}  // namespace

void AES::Setting(const std::string& key, const std::string& iv) {
  KEY = key;
  IV = iv;
  AES_Key = CipherText::GetBytes(key, CipherEncoding::ASCII);
  // ASCII gives one byte per character, so the byte counts equal the character counts; 16
  // characters make a size of 128 bits.
  AES_IV = CipherText::GetBytes(iv, CipherEncoding::ASCII);
  KEY_Size = static_cast<int>(AES_Key.size()) * 8;
  IV_Size = static_cast<int>(AES_IV.size()) * 8;
  KEY64Str = engine::Crypto::Base64Encode(CipherText::AsString(AES_Key));
  IV64Str = engine::Crypto::Base64Encode(CipherText::AsString(AES_IV));
}

void AES::Start() { Setting(KEY, IV); }

bool AES::UsableLengths() const { return (AES_Key.size() == 16 || AES_Key.size() == 32) && AES_IV.size() == 16; }

std::string AES::Encrypt(const std::string& text) {
  // KEY and IV can be assigned from outside, so the derived fields are refreshed before each use.
  Setting(KEY, IV);
  if (!UsableLengths()) return KeyLengthMessage;
  try {
    return engine::Crypto::Base64Encode(CipherText::AsString(Run(true, AES_Key, AES_IV, CipherText::AsBytes(text))));
  } catch (const std::exception&) {
    return {};
  }
}

std::string AES::Decrypt(const std::string& text) {
  Setting(KEY, IV);
  if (!UsableLengths()) throw std::runtime_error(KeyLengthMessage);
  const auto bytes = engine::Crypto::Base64Decode(text);
  if (!bytes) throw std::runtime_error("not Base64");
  return CipherText::AsString(Run(false, AES_Key, AES_IV, CipherText::AsBytes(*bytes)));
}

std::string AES::ReadByte(const std::vector<std::uint8_t>& bytearray) {
  std::string text;
  char digits[4];
  for (std::uint8_t b : bytearray) {
    std::snprintf(digits, sizeof digits, "%02X ", b);
    text += digits;
  }
  return text;
}
