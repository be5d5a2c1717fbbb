/*
 * Seals and unseals texts through the shared Mng_Encryption, with an optional Base64 layer outside
 * the envelope. The Decode flag must match the Encode flag the text was sealed with.
 */
#include "profile/Encryptor.h"

#include <stdexcept>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "profile/CipherSettings.h"
#include "profile/Mng_Encryption.h"

std::string Encryptor::GetEncryptString(const std::string& data, bool Encode) {
  try {
    const CipherSettings* settings = CipherSettings::Current();
    Mng_Encryption* envelope = Mng_Encryption::Instance();
    if (!settings || !envelope) throw std::runtime_error("nothing to seal with");
    // The data goes between the two key words, and an exception from the sealing ends in the empty
    // text below.
    const std::string text =
        envelope->GetHash({{"firstkey", settings->firstKeyWord}, {"data", data}, {"lastkey", settings->lastKeyWord}});
    return Encode ? engine::Crypto::Base64Encode(text) : text;
  } catch (const std::exception&) {
    engine::Log::Error("****** 암호화 에러 ******");
    return {};
  }
}

std::string Encryptor::GetDecryptString(const std::string& data, bool Decode) {
  std::string text = data;
  if (Decode) {
    if (auto decoded = engine::Crypto::Base64Decode(data))
      text = std::move(*decoded);
    else
      engine::Log::Error("****** 디코딩 에러 ******");
  }
  Mng_Encryption* envelope = Mng_Encryption::Instance();
  if (!envelope) {
    engine::Log::Error("****** 복호화 에러 ******");
    return {};
  }
  return envelope->GetDecodeData(text);
}
