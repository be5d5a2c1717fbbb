/*
 * Hashes text and salt as one string: "ab" with "c" hashes "abc".
 */
#include "profile/MD5String.h"

#include "engine/Crypto.h"

std::string MD5String::MD5Hash(const std::string& src, const std::string& salt, CipherEncoding enc) {
  return engine::Crypto::Md5Base64(CipherText::AsString(CipherText::GetBytes(src + salt, enc)));
}
