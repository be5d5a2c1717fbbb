#include "engine/SystemInfo.h"

#include <openssl/sha.h>

#include <fstream>

namespace engine {
std::string SystemInfo::MachineDeviceId() {
  std::string machine;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::getline(in, machine);
    if (!machine.empty()) break;
  }
  if (machine.empty()) machine = "quillbit-device";
  // Hashed together with the app's id, so the raw machine id is not what the backend sees.
  const std::string input = "com.quillbit.house/" + machine;
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const unsigned char byte : digest) {
    id += kHex[byte >> 4];
    id += kHex[byte & 0xF];
  }
  return id;
}

void SystemInfo::ResetForTests() { deviceUniqueIdentifier = TestDeviceId; }

}  // namespace engine
