#pragma once
// Facts about the device. The unique identifier names the player's device account, so it must
// stay the same on every start of the same machine.
#include <string>

namespace engine {

struct SystemInfo {
  static std::string MachineDeviceId();
  // 40 lower-case hex digits: a hash of the machine's id (/etc/machine-id), or a fixed value
  // where there is none. Tests get TestDeviceId.
  static inline std::string deviceUniqueIdentifier = MachineDeviceId();
  static constexpr const char* TestDeviceId = "5e1f0c2a9b7d4e3f8a6c1b2d3e4f5a6b7c8d9e0f";
  static void ResetForTests();
};

}  // namespace engine
