#pragma once
// Outside links. This first version hands an address to the system browser; the native helper
// bridge arrives with the platform services.
#include <string_view>

struct ExternalManager {
  // popup is accepted and not used.
  static void OpenURL(bool popup, std::string_view url);
};
