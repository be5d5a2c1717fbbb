#pragma once
// Loads starting content into a service: server status, latest version, charts, coupons, admin
// posts and neighbours with public rows, from one JSON file (resources/backend/seed.json is the
// game's own).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
  // A chart as the operators write it: window cells ("start", "end") may be relative to the moment of
  // loading, on the service's clock, and are stored as the hour texts the game reads.
  static BackendResult LoadChart(BackendService& service, const std::string& name, const engine::Json& rows);
  // "+72h" / "-24h": that many hours from the current hour; "+0d" / "+5d": that many days from today
  // at 00. Local wall time, as the game turns the server's clock into its own. Any other text:
  // nothing (it is stored as written).
  static std::optional<std::string> ResolveWindow(std::string_view text, std::int64_t nowMs);
  // A file's text as JSON, or the refusal ("404" missing, "400" not JSON).
  static BackendResult ReadJsonFile(const std::string& path, engine::Json& out);
};

}  // namespace sdk
