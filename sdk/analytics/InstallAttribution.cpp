/*
 * Stores the developer key and a list of starts in memory, and hands out copies of them.
 */
#include "sdk/analytics/InstallAttribution.h"

namespace sdk {
namespace {
std::string developerKey;
std::vector<InstallAttribution::Start> starts;
}  // namespace

void InstallAttribution::SetDeveloperKey(const std::string& key) { developerKey = key; }
void InstallAttribution::Initialize(const std::string& key, const std::string& callbackObject) {
  // The key given here stays with its start; `DeveloperKey()` still returns what
  // `SetDeveloperKey()` stored. Repeated starts add up.
  starts.push_back({key, callbackObject});
}
std::string InstallAttribution::DeveloperKey() { return developerKey; }
std::vector<InstallAttribution::Start> InstallAttribution::Starts() { return starts; }
void InstallAttribution::ResetForTests() {
  developerKey.clear();
  starts.clear();
}

}  // namespace sdk
