/*
 * Converts text to bytes in the chosen encoding before Base64 and reverses both steps on decoding,
 * so both calls need the same encoding.
 */
#include "profile/Base64String.h"

#include <stdexcept>

#include "engine/Crypto.h"

std::string Base64String::Base64Encode(const std::string& src, CipherEncoding enc) {
  return engine::Crypto::Base64Encode(CipherText::AsString(CipherText::GetBytes(src, enc)));
}

std::string Base64String::Base64Decode(const std::string& src, CipherEncoding enc) {
  const auto bytes = engine::Crypto::Base64Decode(src);
  if (!bytes) throw std::invalid_argument("not Base64");
  return CipherText::GetString(CipherText::AsBytes(*bytes), enc);
}
