#pragma once
// The envelope's block cipher: AES in CBC mode with PKCS7 padding over UTF-8 text, Base64 out.
// The key is 16 or 32 ASCII characters (AES-128 or AES-256); the IV must be 16 (the AES block).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

class AES : public engine::Component {
 public:
  static constexpr const char* KeyLengthMessage = "Key and Iv must be 16 or 32 character";

  std::string KEY;
  std::string IV;
  std::vector<std::uint8_t> AES_Key;
  std::vector<std::uint8_t> AES_IV;
  int KEY_Size = 0;
  int IV_Size = 0;
  std::string KEY64Str;
  std::string IV64Str;

  void Setting(const std::string& key, const std::string& iv);
  // The Base64 cipher text, or KeyLengthMessage when the key or IV has a length it cannot use.
  std::string Encrypt(const std::string& text);
  // The plain text; throws std::runtime_error when the text does not decrypt.
  std::string Decrypt(const std::string& text);
  // Every byte as two upper-case hex digits and a blank.
  static std::string ReadByte(const std::vector<std::uint8_t>& bytearray);

  void Start() override;

 private:
  // A 32-character IV would need a 256-bit Rijndael block, which AES does not have.
  bool UsableLengths() const;
};
