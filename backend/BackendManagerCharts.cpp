// The operators' charts: the download of one chart's rows, and its first caller, the live-ops event.
#include "backend/BackendManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "house/MainUIManager.h"
#include "profile/UserManager.h"

namespace {

namespace json = engine::json;

// The text inside a typed value {"S": ...} or {"N": ...} of the row; nothing when the row lacks it.
std::optional<std::string> TypedText(const engine::Json& row, std::string_view key, std::string_view type) {
  // The value is looked up in two levels: for {"chartName": {"S": "LiveOpsEvent"}} the key picks
  // the inner object and the type picks the text.
  const engine::Json& inner = json::Get(json::Get(row, key), type);
  if (inner.is_string()) return inner.get<std::string>();
  // An id written as a bare number is turned into text as well, so GetChart can pass it on as a
  // string either way.
  if (inner.is_number()) return json::ToString(inner);
  return std::nullopt;
}

void Malformed(std::string_view chartName, std::string_view what) {
  engine::Log::Warning(std::string(BackendManager::LogPrefix) + "GetChart " + std::string(chartName) + ": " +
                       std::string(what));
}

}  // namespace

// Two requests run in sequence: the chart list gives the file id for chartName, and the contents
// request gives the rows. Success passes the rows array to the callback and failure passes a null
// Json, so callers must test is_array(). When offline, the callback runs before this method
// returns.
void BackendManager::GetChart(const std::string& chartName, ChartCallback loadedDataCallback) {
  sdk::BackendClient* client = Client();
  if (!IsConnectedInternet() || !client || !client->IsInitialized()) {
    loadedDataCallback(engine::Json());
    return;
  }
  engine::Ref<BackendManager> self(this);
  client->GetChartList([self, chartName, callback = std::move(loadedDataCallback)](const sdk::BackendResult& list) {
    BackendManager* manager = self.get();
    if (!list.isSuccess || !manager) return callback(engine::Json());
    const engine::Json& rows = json::Get(list.body, "rows");
    if (!rows.is_array()) {
      Malformed(chartName, "the chart list has no rows");
      return callback(engine::Json());
    }
    manager->DebugLog("GetChart1 : " + rows.dump());
    for (const engine::Json& row : rows) {
      const std::optional<std::string> name = TypedText(row, "chartName", "S");
      if (!name) {
        // An unreadable row only costs itself and the search goes on, while a missing file id on
        // the wanted row ends it.
        Malformed(chartName, "a chart list row has no typed chartName");
        continue;
      }
      manager->DebugLog("GetChart2 : " + *name);
      if (*name != chartName) continue;
      const std::optional<std::string> fileId = TypedText(row, "selectedChartFileId", "N");
      if (!fileId) {
        Malformed(chartName, "its row has no typed selectedChartFileId");
        return callback(engine::Json());
      }
      manager->DebugLog("GetChart3 : " + *fileId);
      // The client is fetched again because the list answer may arrive much later than the first
      // check.
      sdk::BackendClient* contentsClient = manager->Client();
      if (!contentsClient) return callback(engine::Json());
      // This handler holds no manager, so the caller still gets its answer if the manager has gone
      // by then.
      contentsClient->GetChartContents(*fileId, [chartName, callback](const sdk::BackendResult& contents) {
        if (!contents.isSuccess) return callback(engine::Json());
        const engine::Json& chartRows = json::Get(contents.body, "rows");
        if (!chartRows.is_array()) {
          Malformed(chartName, "its contents have no rows");
          return callback(engine::Json());
        }
        callback(chartRows);
      });
      // The first row with the name wins; later rows of the same name are not looked at.
      return;
    }
    callback(engine::Json());
  });
}

void BackendManager::DownloadLiveOpsData() {
  engine::Ref<BackendManager> self(this);
  GetChart("LiveOpsEvent", [self](const engine::Json& rows) {
    BackendManager* manager = self.get();
    // The null Json of a failed download stops here, leaving the event, the progress and the
    // button as they were.
    if (!manager || !rows.is_array()) return;
    LiveOpsData::ChartReading reading = LiveOpsData::ReadChart(rows);
    if (!reading.stop.empty()) {
      engine::Log::Error(std::string(LogPrefix) + "the live-ops event does not read (" + reading.stop +
                         "); the one we had stays");
      return;
    }
    // No rows keep the event we had; the progress still follows it.
    if (reading.data) manager->liveOpsData = std::move(reading.data);
    // The test is on the event held, not on this reading, so an event from an earlier download is
    // applied again.
    if (manager->liveOpsData && UserManager::user) UserManager::user->liveOpsData.SetLiveOpsUserData(*manager->liveOpsData);
    if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetLiveOpsBtn();
  });
}
