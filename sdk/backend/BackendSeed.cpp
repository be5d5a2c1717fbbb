/*
 * Fills a service from one JSON document by calling its operator methods, and turns relative chart
 * windows into absolute hour texts on the way. LoadFileIfEmpty guards LoadFile, which parses the
 * file and hands the document to Load; Load sends charts through LoadChart here, so that their
 * window cells are resolved before the service stores them. Each step answers with a
 * BackendResult, and a refusal goes back up to the caller unchanged. No state is kept between
 * calls.
 */
#include "sdk/backend/BackendSeed.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/DateTime.h"

#include "sdk/backend/BackendService.h"
#include "sdk/backend/BackendTime.h"

namespace sdk {
namespace {

namespace json = engine::json;
using engine::Json;

BackendResult Bad(const std::string& message) { return BackendResult::Fail("400", "BadParameterException", message); }

}  // namespace

std::optional<std::string> BackendSeed::ResolveWindow(std::string_view text, std::int64_t nowMs) {
  if (text.size() < 3 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  const char unit = text.back();
  if (unit != 'h' && unit != 'd') return std::nullopt;
  // For "+72h" this leaves "72"; the sign and the unit are read separately.
  const std::string_view digits = text.substr(1, text.size() - 2);
  int amount = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
  // from_chars stops at the first character that is not part of the number without calling it an
  // error, so the end check is what refuses "7x2h". A number too big for int comes back as an
  // error.
  if (error != std::errc() || end != digits.data() + digits.size() || amount > 100000) return std::nullopt;
  if (text.front() == '-') amount = -amount;
  // The same local wall time the game makes of the server's clock.
  const auto now = engine::DateTime::ParseIsoToLocal(BackendTime::Iso(nowMs));
  if (!now) return std::nullopt;
  // Minutes are dropped by going back to midnight and adding the hour: at 14:35, "+2h" gives 16:00
  // today, while "+5d" gives 00:00 five days on.
  const engine::DateTime hour = now->Date().AddHours(now->Hour());
  const engine::DateTime moment = unit == 'h' ? hour.AddHours(amount) : now->Date().AddDays(amount);
  return moment.ToString("yyyyMMddHH");
}

BackendResult BackendSeed::LoadChart(BackendService& service, const std::string& name, const Json& rows) {
  // Rows that are not a list go on as they are, so the service's own check words the refusal.
  if (!rows.is_array()) return service.LoadChart(name, rows);
  // Read once, so both cells of a window, and all rows of the chart, resolve against the same
  // moment even when the hour turns during the load.
  const std::int64_t now = service.Clock().NowMs();
  Json resolved = rows;
  for (auto& row : resolved) {
    if (!row.is_object()) continue;
    for (const char* column : {"start", "end"}) {
      if (!row.contains(column) || !row[column].is_string()) continue;
      if (auto moment = ResolveWindow(row[column].get<std::string>(), now)) row[column] = *moment;
    }
  }
  return service.LoadChart(name, resolved);
}

BackendResult BackendSeed::ReadJsonFile(const std::string& path, Json& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return BackendResult::Fail("404", "NotFoundException", "cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  auto parsed = json::Parse(text.str(), path);
  if (!parsed) return Bad(path + " is not JSON");
  // The caller's value is replaced only after a good parse; on a refusal it stays as it was.
  out = std::move(*parsed);
  return BackendResult::Ok();
}

BackendResult BackendSeed::Load(BackendService& service, const Json& seed) {
  if (!seed.is_object()) return Bad("the seed is a JSON object");
  if (json::Has(seed, "serverStatus")) {
    // The default of -1 lies outside the 0 to 2 that SetServerStatus takes, so it is refused
    // instead of passing for a real status.
    BackendResult result = service.SetServerStatus(json::GetInt(seed, "serverStatus", -1));
    if (!result.isSuccess) return result;
  }
  if (json::Has(seed, "latestVersion")) {
    BackendResult result = service.SetLatestVersion(json::GetString(seed, "latestVersion"));
    if (!result.isSuccess) return result;
  }
  for (const auto& chart : json::Get(seed, "charts")) {
    BackendResult result = LoadChart(service, json::GetString(chart, "name"), json::Get(chart, "rows"));
    if (!result.isSuccess) return result;
  }
  for (const auto& coupon : json::Get(seed, "coupons")) {
    // An absent or null "uses" stays empty, which AddCoupon stores as a coupon without a use
    // limit.
    std::optional<int> uses;
    if (json::Has(coupon, "uses") && !coupon["uses"].is_null()) uses = json::GetInt(coupon, "uses");
    BackendResult result = service.AddCoupon(json::GetString(coupon, "code"), json::GetString(coupon, "title"),
                                             json::GetString(coupon, "itemCode"), json::GetInt(coupon, "itemsCount"), uses);
    if (!result.isSuccess) return result;
  }
  for (const auto& post : json::Get(seed, "posts")) {
    const auto expiration = BackendTime::Parse(json::GetString(post, "expirationDate"));
    if (!expiration) return Bad("a post's expirationDate is an ISO date, like 2027-12-31T00:00:00Z");
    BackendResult result =
        service.SendPost(json::GetString(post, "to"), json::GetString(post, "title"), json::GetString(post, "content"),
                         json::GetString(post, "itemCode"), json::GetInt(post, "itemCount"), *expiration);
    if (!result.isSuccess) return result;
  }
  for (const auto& neighbour : json::Get(seed, "neighbours")) {
    BackendResult result = service.AddNeighbour(json::GetString(neighbour, "nickname"),
                                                json::GetString(neighbour, "lastLogin"), json::Get(neighbour, "row"));
    if (!result.isSuccess) return result;
  }
  return BackendResult::Ok();
}

BackendResult BackendSeed::LoadFile(BackendService& service, const std::string& path) {
  Json seed;
  BackendResult read = ReadJsonFile(path, seed);
  if (!read.isSuccess) return read;
  return Load(service, seed);
}

BackendResult BackendSeed::LoadFileIfEmpty(BackendService& service, const std::string& path) {
  // Servers starting together on one database: the first seeds, the others then find it seeded.
  return service.UnderSchemaLock([&] {
    // An already filled service is a success (204), not a failure to report. IsEmpty and the
    // loading calls take the service's mutex again inside this lock, which works because that
    // mutex is recursive.
    if (!service.IsEmpty()) return BackendResult::Ok(Json::object(), "204");
    return LoadFile(service, path);
  });
}

}  // namespace sdk
