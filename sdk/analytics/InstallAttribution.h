#pragma once
// The install-attribution service: a developer key, then a start with the key and the name of the
// object that receives its reports. It records both.
#include <string>
#include <vector>

namespace sdk {

struct InstallAttribution {
  static void SetDeveloperKey(const std::string& key);
  static void Initialize(const std::string& key, const std::string& callbackObject);

  static std::string DeveloperKey();
  struct Start {
    std::string key;
    std::string callbackObject;
  };
  static std::vector<Start> Starts();
  static void ResetForTests();
};

}  // namespace sdk
