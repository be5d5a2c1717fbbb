// Rank reads: blocking reads of the service's rank tables into rank board lines.
#include <algorithm>
#include <charconv>
#include <limits>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/Json.h"
#include "sdk/backend/BackendClient.h"

namespace {

namespace json = engine::json;

// A whole number written as text, read in full 64 bits; the fallback for anything else.
std::int64_t ReadLong(const engine::Json& row, std::string_view key, std::int64_t fallback = 0) {
  const std::string text = json::TypedString(row, key);
  std::int64_t value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12a" stops at the "a", an empty text does not parse and a
  // value beyond 64 bits reports an error, so all three fall through to the plain JSON integer and
  // then to the fallback.
  if (parsed.ec == std::errc() && parsed.ptr == text.data() + text.size()) return value;
  const engine::Json& plain = json::Get(row, key);
  return plain.is_number_integer() ? plain.get<std::int64_t>() : fallback;
}

// Scores are read in 64 bits and held at the int limits: 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int ReadScore(const engine::Json& row) {
  const std::int64_t score = ReadLong(row, "score");
  return static_cast<int>(std::clamp<std::int64_t>(score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void BackendManager::ReportScore(int) {}

void BackendManager::ReceiveRewardToTop100(std::function<void(std::vector<RankReward>)>) {}

// Shared by both LoadScore overloads: it finds the table's uuid by its title, runs the given query
// with it and adds the answer's lines to the caller's map. It does not clear the map, and on
// failure it leaves it as it was. The calls block until the service answers.
void BackendManager::ReadRankTable(const std::string& tableName,
                                   const std::function<sdk::BackendResult(const std::string&)>& read, RankMap& lines) {
  sdk::BackendClient* client = Client();
  if (!client) return;
  const sdk::BackendResult tables = client->GetRankTableList();
  if (!tables.isSuccess) return;
  const engine::Json& rows = json::Get(tables.body, "rows");
  // A body without a "rows" array counts as 0 tables, so the loop is skipped.
  const std::size_t count = rows.is_array() ? rows.size() : 0;
  DebugLog("load score success, board data : " + tables.ToString() + ", board count : " + std::to_string(count));
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Json& table = rows[i];
    if (json::TypedString(table, "title") != tableName) {
      DebugLog("not found table.");
      continue;
    }
    const std::string uuid = json::TypedString(table, "uuid");
    DebugLog("rank table uuid : " + uuid);
    const sdk::BackendResult answer = read(uuid);
    DebugLog(answer.ToString());
    DebugLog("statusCode : " + answer.statusCode);
    // No lines are taken from these answers, and the search ends because the titled table was
    // already found.
    if (answer.statusCode == "404" || answer.statusCode == "413") return;
    const engine::Json& ranks = json::Get(answer.body, "rows");
    if (ranks.is_array())
      for (const engine::Json& line : ranks) {
        const std::int64_t rank = ReadLong(line, "rank");
        // The map is keyed by rank, so a later line with the same rank replaces the earlier one.
        lines.insert_or_assign(rank, RankInformation(rank, ReadScore(line), json::GetString(line, "nickname")));
      }
    return;
  }
}

// Refills RankInfo, which GetMyRankInfo and GetMyRankRate read. Offline or logged out it returns
// before the clear and the old lines stay; after the clear a failed read leaves the map empty.
void BackendManager::LoadScore(const std::string& tableName, int gap) {
  if (!IsConnectedInternet() || !IsLoggedIn) return;
  RankInfo.clear();
  DebugLog("load score.");
  ReadRankTable(
      tableName, [this, gap](const std::string& uuid) { return Client()->GetMyRank(uuid, gap); }, RankInfo);
}

// Leaves RankInfo alone and returns its own map. No value means the read was not tried, an empty
// map that it brought no lines.
std::optional<BackendManager::RankMap> BackendManager::LoadScore(const std::string& tableName, int startRank,
                                                                 int count) {
  if (!IsConnectedInternet() || !IsLoggedIn) return std::nullopt;
  RankMap lines;
  // Ranks count from 1 and the offset from 0: start rank 11 gives offset 10, while 1, 0 and below
  // give 0.
  const int offset = startRank - 1 > 0 ? startRank - 1 : 0;
  ReadRankTable(
      tableName, [this, count, offset](const std::string& uuid) { return Client()->GetRankList(uuid, count, offset); },
      lines);
  return lines;
}

// The map is keyed by rank, so the own line is searched for by nickname.
std::optional<RankInformation> BackendManager::GetMyRankInfo() {
  const std::string nickname = GetNickName();
  for (const auto& [rank, line] : RankInfo)
    if (line.name == nickname) return line;
  return std::nullopt;
}

// Tells how far down the loaded lines the player stands, from 0 at the top. With ranks 5 to 9
// loaded and the player at 7, it is (7 - 5) / (9 - 4) = 0.4. The divisor counts both ends, so a
// single line divides by 1 and not by 0. Without an own line, or at ranks 1 to 3, the result is 0.
float BackendManager::GetMyRankRate() {
  const std::optional<RankInformation> mine = GetMyRankInfo();
  if (!mine) return 0;
  std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
  std::int64_t largest = 0;
  std::int64_t own = 0;
  for (const auto& [rank, line] : RankInfo) {
    smallest = std::min(smallest, line.rank);
    largest = std::max(largest, line.rank);
    if (line.name == mine->name) own = line.rank;
  }
  if (own <= 0 || mine->rank < 4) return 0;
  const double rate =
      (static_cast<double>(own) - static_cast<double>(smallest)) /
      (static_cast<double>(largest) - (static_cast<double>(smallest) - 1));
  return static_cast<float>(std::clamp(rate, 0.0, 1.0));
}

std::optional<RankInformation> BackendManager::GetMyRankInfoForList(const std::vector<RankInformation>& realRankList) {
  const std::string nickname = GetNickName();
  for (const RankInformation& line : realRankList)
    if (line.name == nickname) return line;
  return std::nullopt;
}

// Changes only the loaded copy, so that GetMyRankInfo still finds the player under the new
// nickname before the next LoadScore.
void BackendManager::SetRenameInRankInfo(const std::string& oldName, const std::string& newName) {
  for (auto& [rank, line] : RankInfo)
    if (line.name == oldName) {
      line.name = newName;
      return;
    }
}
