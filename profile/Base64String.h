#pragma once
#include <string>

#include "profile/CipherEncoding.h"

struct Base64String {
  static std::string Base64Encode(const std::string& src, CipherEncoding enc);
  // Throws std::invalid_argument when the text is not Base64.
  static std::string Base64Decode(const std::string& src, CipherEncoding enc);
};
