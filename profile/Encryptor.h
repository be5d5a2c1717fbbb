#pragma once
// The sealing calls of the game: a text sealed in the envelope of `Mng_Encryption` between the two
// pair words of the cipher settings, and unsealed again. The device password is
// GetEncryptString(device id, true), so it must come out the same on every start.
#include <string>

#include "engine/Component.h"
#include "profile/EncrytType.h"

class Encryptor : public engine::Component {
 public:
  EncrytType encrytType = EncrytType::GameData;

  // The empty text, after "****** 암호화 에러 ******", when it cannot seal (no `Mng_Encryption`, no
  // settings, a key or IV it cannot use).
  static std::string GetEncryptString(const std::string& data, bool Encode);
  // The empty text when the text does not unseal or its check does not match.
  static std::string GetDecryptString(const std::string& data, bool Decode);
};
