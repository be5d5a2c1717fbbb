#pragma once
#include <string>

#include "profile/CipherEncoding.h"

struct MD5String {
  // Base64 (24 characters) of the MD5 of the text's bytes followed by the salt's.
  static std::string MD5Hash(const std::string& src, const std::string& salt, CipherEncoding enc);
};
