#pragma once
// Loads starting content into a service: server status, latest version, charts, coupons, admin
// posts and neighbours with public rows, from one JSON file (resources/backend/seed.json is the
// game's own).
#include <string>

#include "engine/Json.h"
#include "sdk/backend/BackendResult.h"

namespace sdk {

class BackendService;

struct BackendSeed {
  // Stops at the first bad entry and reports it; entries before it stay loaded.
  static BackendResult Load(BackendService& service, const engine::Json& seed);
  static BackendResult LoadFile(BackendService& service, const std::string& path);
  // The game's default start: seeds a service that holds no content yet, and leaves others alone.
  static BackendResult LoadFileIfEmpty(BackendService& service, const std::string& path);
  // A file's text as JSON, or the refusal ("404" missing, "400" not JSON).
  static BackendResult ReadJsonFile(const std::string& path, engine::Json& out);
};

}  // namespace sdk
