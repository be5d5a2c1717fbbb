#pragma once
// The device's secure credential storage: texts by name, kept with the sign-in state.
#include <string>

namespace sdk {

struct SecureStorage {
  // The empty text when nothing is stored under the name.
  static std::string Get(const std::string& name);
  static void Set(const std::string& name, const std::string& value);
  static void Delete(const std::string& name);
  static bool Has(const std::string& name);
};

}  // namespace sdk
