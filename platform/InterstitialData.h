#pragma once
// One cross-promotion location: the name the game uses and the key the library knows.
#include <string>

struct InterstitialData {
  std::string Location;
  std::string LocationKey;
};
