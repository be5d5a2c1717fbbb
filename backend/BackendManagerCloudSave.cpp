// The cloud copy of the local save: the upload with its guards, the row ids and the download.
#include <algorithm>

#include "backend/BackendManager.h"
#include "backend/BackendConnection.h"
#include "engine/CheckedPrefs.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "profile/UserManager.h"
#include "story/AchievementManager.h"

namespace {

// These two numbers index both the five save texts and the seen array, which is filled in
// ServerTables order. SaveTables and ServerTables must therefore agree on the positions of the
// saved tables.
constexpr int kUserTable = 0;
constexpr int kStageTable = 3;

// The "val" text and row id of the last row of a read's "rows"; nothing when it holds no row.
struct LastRow {
  std::string text;
  std::string inDate;
};
// A missing or empty rows array gives nothing, which callers treat as "no server copy" and not as
// a failed request.
std::optional<LastRow> ReadLastRow(const engine::Json& body) {
  const engine::Json& rows = engine::json::Get(body, "rows");
  if (!rows.is_array() || rows.empty()) return std::nullopt;
  const engine::Json& row = rows.back();
  return LastRow{engine::json::GetString(engine::json::Get(row, "val"), "S"),
                 engine::json::GetString(engine::json::Get(row, "inDate"), "S")};
}

bool IsJsonObject(const std::string& text) {
  // With exceptions switched off, bad text parses to a discarded value instead of throwing.
  const engine::Json value = engine::Json::parse(text, nullptr, false);
  return !value.is_discarded() && value.is_object();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string line;
  for (const std::string& name : names) line += (line.empty() ? "" : ", ") + name;
  return line;
}

// A refused conditional write: another device wrote first, so this upload must not go on.
bool IsRefused(const sdk::BackendResult& result) { return result.statusCode == "409" || result.statusCode == "412"; }

}  // namespace

// The state of one save from the SaveData call to EndUpload. It is owned by upload_ while it runs,
// or by followUp_ while it waits its turn.
struct BackendManager::Upload {
  // Nothing: the local save is read when the upload starts (the newest texts).
  std::optional<SaveTexts> texts;
  // Replaces the stage comparison with a check that the server still holds the two shown texts.
  bool overwrite = false;
  std::string shownUser;
  std::string shownStage;
  std::vector<SaveEndCallback> callbacks;
  // What the row-id refresh saw in each table; the writes are conditioned on it.
  std::array<std::string, IndateTableCount> seen;
  // Names of the steps and tables that went wrong. A single entry turns the final outcome from
  // Written to Failed.
  std::vector<std::string> failed;
  // Unlike an ordinary failure, this stops the remaining tables at the next UploadWrite.
  bool refused = false;
  // What the upload waits on, named in the report when its answer never comes.
  std::string step;
};

struct BackendManager::Download {
  // When false, EndDownload also reloads the profile from the stored texts and lifts the block
  // that LoadData set.
  bool onlyString = true;
  std::function<void()> callback;
  int table = 0;
};

BackendManager::BackendManager() = default;
// The unique_ptr members need the complete Upload and Download types to destroy them, so the
// destructor is defined below those structs.
BackendManager::~BackendManager() = default;

// ---- Row ids ----

int BackendManager::GetLastStageIndex(const std::string& stageData) {
  const engine::Json value = engine::Json::parse(stageData, nullptr, false);
  // Unreadable text, like an empty list, counts as stage 0, so it never looks further than a
  // positive stage.
  if (value.is_discarded() || !value.is_object()) return 0;
  const engine::Json& list = engine::json::Get(value, "list");
  if (!list.is_array() || list.empty()) return 0;
  int highest = 0;
  bool any = false;
  for (const engine::Json& item : list) {
    const int index = engine::json::GetInt(item, "i");
    // The list need not be sorted. The first item is taken whatever its value, so indices -3 and
    // -1 give -1, not the starting 0.
    if (!any || index > highest) highest = index;
    any = true;
  }
  return highest;
}

// Empties the stored id of each server table, so that no id is carried over into later use.
void BackendManager::InitDataSavedIndates() {
  for (const char* table : ServerTables) engine::CheckedPrefs::SetString(IndateKey(table), "");
}

// Starts a wait and returns a test that tells whether an answer still belongs to it. If the
// generation goes from 4 to 5, the ticket holds 5; a timeout then makes it 6, and the late answer
// gets false. Answer handlers must call the ticket before they change any chain state.
std::function<bool()> BackendManager::ChainTicket(ChainWait& wait) {
  wait.waiting = true;
  wait.steps = 0;
  const std::uint64_t generation = ++wait.generation;
  // The ticket remembers which wait it belongs to instead of keeping the reference, which would
  // dangle once the manager is destroyed.
  const bool isUpload = &wait == &uploadWait_;
  engine::Ref<BackendManager> self(this);
  return [self, generation, isUpload] {
    BackendManager* manager = self.get();
    if (!manager) return false;
    ChainWait& current = isUpload ? manager->uploadWait_ : manager->downloadWait_;
    if (current.generation != generation) return false;
    // Stops the timeout count while the answer is being handled; the next request starts a new
    // wait.
    current.waiting = false;
    return true;
  };
}

// Counts the steps of both waits, each on its own. With a limit of 3, the fourth tick without an
// answer gives up. The generation is raised so that the late answer fails its ticket.
void BackendManager::TickChain() {
  if (uploadWait_.waiting && ++uploadWait_.steps > CloudAnswerTimeoutSteps) {
    uploadWait_.waiting = false;
    ++uploadWait_.generation;
    DoNextSequenceCallback = nullptr;
    if (upload_) {
      DebugLog("Save: no answer to " + upload_->step);
      upload_->failed.push_back(upload_->step);
      // A silent server ends the whole upload. The report takes its own copy of the names, since
      // EndUpload destroys upload_.
      EndUpload({SaveOutcome::Failed, upload_->failed});
    }
  }
  if (downloadWait_.waiting && ++downloadWait_.steps > CloudAnswerTimeoutSteps) {
    downloadWait_.waiting = false;
    ++downloadWait_.generation;
    if (download_) {
      DebugLog(std::string("data load fail - no answer for ") + SaveTables[download_->table]);
      // A download only skips the table that got no answer and goes on with the next one.
      ++download_->table;
      RunDownloadStep();
    }
  }
}

// Shared by the successive answers of one pass over the server tables.
struct BackendManager::IndateRefresh {
  std::function<void(bool)> callback;
  int table = 0;
  bool ok = true;
};

void BackendManager::SetDataIndates(std::function<void(bool)> callback) {
  auto refresh = std::make_shared<IndateRefresh>();
  refresh->callback = std::move(callback);
  RefreshIndate(std::move(refresh));
}

// Handles one table per call and calls itself again from the answer until the tables run out. A
// failed read clears ok but does not stop the pass, so the report can name each table that failed.
void BackendManager::RefreshIndate(std::shared_ptr<IndateRefresh> refresh) {
  sdk::BackendClient* client = Client();
  if (!client) refresh->ok = false;
  if (!client || refresh->table >= IndateTableCount) {
    if (refresh->callback) refresh->callback(refresh->ok);
    return;
  }
  const int index = refresh->table;
  const std::string table = ServerTables[index];
  // The old id goes before the request, so a failed read or a vanished row cannot leave a stale id
  // behind.
  engine::CheckedPrefs::SetString(IndateKey(table), "");
  if (upload_) upload_->step = "indate " + table;
  // The refresh shares the upload's wait, so TickChain covers its requests too.
  auto ticket = ChainTicket(uploadWait_);
  engine::Ref<BackendManager> self(this);
  client->GetMyData(table, 1, [self, refresh, index, table, ticket](const sdk::BackendResult& answer) {
    BackendManager* manager = self.get();
    if (!manager || !ticket()) return;
    if (answer.isSuccess) {
      // A successful read without a row is not an error: the id stays empty, and UploadWrite then
      // inserts instead of updating.
      const std::optional<LastRow> row = ReadLastRow(answer.body);
      if (row) {
        manager->DebugLog("Set indate, " + table + " : " + row->inDate);
        engine::CheckedPrefs::SetString(IndateKey(table), row->inDate);
      }
      if (manager->upload_) manager->upload_->seen[static_cast<std::size_t>(index)] = row ? row->text : "";
    } else {
      manager->DebugLog("Data load fail (set indate fail) - error code = " + answer.errorCode);
      refresh->ok = false;
      if (manager->upload_) manager->upload_->failed.push_back("indate " + table);
    }
    ++refresh->table;
    manager->RefreshIndate(refresh);
  });
}

// ---- Upload ----

std::string BackendManager::LocalText(int table) const {
  std::string text;
  // Tables 1 and 2, the pets and the dictionary, have no case here and always come from the stored
  // text.
  switch (table) {
    case 0: text = UserManager::GetData(UserDataSavingType::User); break;
    case 3: text = UserManager::GetData(UserDataSavingType::Stage); break;
    case 4: text = UserManager::GetData(UserDataSavingType::Skin); break;
    default: break;
  }
  // No profile in memory (or the pets and the dictionary): the stored text, never an empty one
  // that would wipe the server's copy.
  if (text.empty()) text = engine::CheckedPrefs::GetString("User" + std::to_string(table + 1));
  return text;
}

bool BackendManager::SaveData(std::function<void()> endCallback) {
  SaveEndCallback report;
  // The report is dropped, so this callback runs for failed and skipped saves just as for written
  // ones.
  if (endCallback) report = [endCallback](const SaveReport&) { endCallback(); };
  return SaveData(std::move(report));
}

bool BackendManager::SaveData(SaveEndCallback endCallback) {
  // A false return means the callback is never called. A true return means only that the upload
  // was started or queued; the outcome comes in the report.
  if (!IsConnectedInternet() || !IsLoggedIn) return false;
  auto upload = std::make_unique<Upload>();
  if (endCallback) upload->callbacks.push_back(std::move(endCallback));
  return StartOrMerge(std::move(upload));
}

bool BackendManager::SaveData(const std::string& userData, const std::string& petData,
                              const std::string& dictionaryData, const std::string& stageData,
                              const std::string& skinData, SaveEndCallback endCallback) {
  if (!IsConnectedInternet() || !IsLoggedIn) return false;
  auto upload = std::make_unique<Upload>();
  // The order must be that of the tables: user, pets, dictionary, stage, skin.
  upload->texts = SaveTexts{{userData, petData, dictionaryData, stageData, skinData}};
  if (endCallback) upload->callbacks.push_back(std::move(endCallback));
  return StartOrMerge(std::move(upload));
}

bool BackendManager::SaveDataOverwrite(const std::string& shownUserData, const std::string& shownStageData,
                                       SaveEndCallback endCallback) {
  if (!IsConnectedInternet() || !IsLoggedIn) return false;
  auto upload = std::make_unique<Upload>();
  // The texts stay unset, so the local save is read when the upload starts; the shown texts serve
  // only for comparison with the server.
  upload->overwrite = true;
  upload->shownUser = shownUserData;
  upload->shownStage = shownStageData;
  if (endCallback) upload->callbacks.push_back(std::move(endCallback));
  return StartOrMerge(std::move(upload));
}

bool BackendManager::StartOrMerge(std::unique_ptr<Upload> upload) {
  if (!upload_) {
    upload_ = std::move(upload);
    RunUpload();
    return true;
  }
  // One upload at a time: the calls made meanwhile become one follow-up with the newest texts.
  if (!followUp_) {
    followUp_ = std::move(upload);
    return true;
  }
  // The latest call decides the texts even when it brings none: a plain SaveData after one with
  // explicit texts makes the follow-up read the local save at its start.
  followUp_->texts = std::move(upload->texts);
  // Overwriting sticks: a later plain call leaves the flag and its shown texts in place.
  if (upload->overwrite) {
    followUp_->overwrite = true;
    followUp_->shownUser = std::move(upload->shownUser);
    followUp_->shownStage = std::move(upload->shownStage);
  }
  // The callbacks of all merged calls receive the same report.
  for (auto& callback : upload->callbacks) followUp_->callbacks.push_back(std::move(callback));
  return true;
}

void BackendManager::RunUpload() {
  sdk::BackendClient* client = Client();
  // Checked again because a follow-up may start long after SaveData tested the connection.
  if (!IsConnectedInternet() || !IsLoggedIn || !client || !client->IsInitialized()) {
    EndUpload({SaveOutcome::Offline, {}});
    return;
  }
  if (!upload_->texts) {
    SaveTexts texts;
    for (int table = 0; table < SaveTableCount; ++table) texts.texts[static_cast<std::size_t>(table)] = LocalText(table);
    upload_->texts = std::move(texts);
  }
  // An overwrite may lower the stage, so it skips this comparison and is tested against the shown
  // texts after the refresh.
  if (upload_->overwrite) {
    UploadSetIndates();
    return;
  }
  upload_->step = "Stage check";
  auto ticket = ChainTicket(uploadWait_);
  engine::Ref<BackendManager> self(this);
  client->GetMyData("Stage", 1, [self, ticket](const sdk::BackendResult& answer) {
    BackendManager* manager = self.get();
    if (!manager || !ticket() || !manager->upload_) return;
    if (!answer.isSuccess) {
      // Unknown is not "behind": nothing goes up until the server's stage can be read.
      manager->DebugLog("Save: the server's stage could not be read - error code = " + answer.errorCode);
      manager->EndUpload({SaveOutcome::Failed, {"Stage check"}});
      return;
    }
    const std::optional<LastRow> row = ReadLastRow(answer.body);
    const int local = GetLastStageIndex(manager->upload_->texts->texts[kStageTable]);
    const int server = row ? GetLastStageIndex(row->text) : 0;
    // Equal stages may go up: local 12 against server 12 continues, while 11 against 12 ends as
    // ServerAhead. A server without a row counts as 0.
    if (local < server) {
      manager->EndUpload({SaveOutcome::ServerAhead, {}});
      return;
    }
    manager->UploadSetIndates();
  });
}

// Refreshes the ids and the seen texts, then repeats the guard on those fresh texts before the
// first write.
void BackendManager::UploadSetIndates() {
  engine::Ref<BackendManager> self(this);
  SetDataIndates([self](bool ok) {
    BackendManager* manager = self.get();
    if (!manager || !manager->upload_) return;
    Upload& upload = *manager->upload_;
    if (!ok) {
      // A missing row id would make the next write a second row: nothing is written.
      manager->EndUpload({SaveOutcome::Failed, upload.failed});
      return;
    }
    if (upload.overwrite) {
      // The server's profile is compared after the legacy member is cut out, so shownUser must be
      // text treated the same way. The stage text is compared as it is.
      if (ValidationUserData(upload.seen[kUserTable]) != upload.shownUser || upload.seen[kStageTable] != upload.shownStage) {
        manager->EndUpload({SaveOutcome::Changed, {}});
        return;
      }
    } else if (GetLastStageIndex(upload.texts->texts[kStageTable]) < GetLastStageIndex(upload.seen[kStageTable])) {
      // Another device got further between the check and the refresh.
      manager->EndUpload({SaveOutcome::ServerAhead, {}});
      return;
    }
    manager->UploadWrite(0);
  });
}

// Writes one table and leaves the step to the next in DoNextSequenceCallback. An ordinary failure
// is noted and the next table is still tried; a refusal ends the upload here. The tables are
// separate writes, so those already written stay written.
void BackendManager::UploadWrite(int table) {
  if (!upload_) return;
  if (upload_->refused) {
    EndUpload({SaveOutcome::Failed, upload_->failed});
    return;
  }
  if (table >= SaveTableCount) {
    if (upload_->failed.empty())
      EndUpload({SaveOutcome::Written, {}});
    else
      EndUpload({SaveOutcome::Failed, upload_->failed});
    return;
  }
  sdk::BackendClient* client = Client();
  if (!client) {
    EndUpload({SaveOutcome::Offline, {}});
    return;
  }
  const std::size_t index = static_cast<std::size_t>(table);
  const std::string name = SaveTables[index];
  const engine::Json params = {{"val", upload_->texts->texts[index]}};
  engine::Ref<BackendManager> self(this);
  // Set before the request goes out, because the answer's handler takes the next step from here.
  DoNextSequenceCallback = [self, table] {
    if (BackendManager* manager = self.get()) manager->UploadWrite(table + 1);
  };
  upload_->step = name;
  auto ticket = ChainTicket(uploadWait_);
  const std::string inDate = engine::CheckedPrefs::GetString(IndateKey(name));
  // An empty id means the refresh found no row for this table.
  if (inDate.empty()) {
    client->InsertIfNone(name, params, [self, name, ticket](const sdk::BackendResult& answer) {
      BackendManager* manager = self.get();
      if (!manager) return;
      if (!ticket()) {
        // Too late for its upload, but the row exists: keep its id for the next one.
        if (answer.isSuccess) engine::CheckedPrefs::SetString(IndateKey(name), answer.inDate);
        return;
      }
      // HandleSaveData learns from this field which table the pending answer belongs to.
      manager->saveDataIndateKey = name;
      if (manager->callType == CallState::Wait) {
        // With the slot free, the answer is parked there under SaveData, and the chain goes on
        // when HandleSaveData runs.
        manager->StorePending(answer, CallState::SaveData);
      } else {
        // The slot holds a login answer of this same step: this one is handled here.
        const sdk::BackendResult kept = manager->pendingResult;
        const CallState keptType = manager->callType;
        manager->StorePending(answer, CallState::SaveData);
        manager->HandleSaveData();
        manager->StorePending(kept, keptType);
      }
    });
  } else {
    // The update is tied to the text the refresh saw, so a write by another device in between is
    // refused instead of being overwritten.
    const engine::Json expect = {{"val", upload_->seen[index]}};
    client->UpdateIf(name, inDate, params, expect, [self, name, ticket](const sdk::BackendResult& answer) {
      BackendManager* manager = self.get();
      if (!manager || !ticket() || !manager->upload_) return;
      if (!answer.isSuccess) {
        manager->DebugLog("데이터 저장 실패: " + name + " " + answer.ToString());
        manager->upload_->failed.push_back(name);
        manager->upload_->refused = IsRefused(answer);
      }
      // Taken out and cleared before it runs, because next() stores the step for the following
      // table in the same member; clearing afterwards would lose it.
      auto next = std::move(manager->DoNextSequenceCallback);
      manager->DoNextSequenceCallback = nullptr;
      if (next) next();
    });
  }
}

void BackendManager::HandleSaveData() {
  // Both are copied first, since the slot and the key are emptied before the next step can reuse
  // them.
  const std::string table = saveDataIndateKey;
  const sdk::BackendResult answer = pendingResult;
  if (answer.isSuccess) {
    // The new row's id is kept, so that a later write can address this row.
    engine::CheckedPrefs::SetString(IndateKey(table), answer.inDate);
  } else {
    DebugLog("데이터 저장 실패: " + answer.ToString());
    if (upload_) {
      upload_->failed.push_back(table);
      upload_->refused = upload_->refused || IsRefused(answer);
    }
  }
  ClearPending();
  saveDataIndateKey.clear();
  auto next = std::move(DoNextSequenceCallback);
  DoNextSequenceCallback = nullptr;
  if (next) next();
}

// The single way out of an upload: it retires the wait, frees upload_, reports to the callbacks
// and starts the follow-up. The report comes by value, so it outlives the upload it was built
// from.
void BackendManager::EndUpload(SaveReport report) {
  uploadWait_.waiting = false;
  // An answer still on its way now fails its ticket.
  ++uploadWait_.generation;
  DoNextSequenceCallback = nullptr;
  if (!upload_) return;
  switch (report.outcome) {
    case SaveOutcome::Written: DebugLog("Save Done."); break;
    case SaveOutcome::ServerAhead: DebugLog("Save skipped: the server's copy is ahead."); break;
    case SaveOutcome::Changed: DebugLog("Save skipped: the server's copy changed since it was shown."); break;
    case SaveOutcome::Offline: DebugLog("Save skipped: offline or not signed in."); break;
    case SaveOutcome::Failed: DebugLog("Save failed: " + Joined(report.failedTables)); break;
  }
  // Moved out first, since the upload that owns them is destroyed on the next line.
  std::vector<SaveEndCallback> callbacks = std::move(upload_->callbacks);
  upload_.reset();
  // The follow-up takes the running place before the callbacks run, so an upload they ask for
  // joins the next follow-up rather than starting beside it.
  const bool hasFollowUp = followUp_ != nullptr;
  if (hasFollowUp) upload_ = std::move(followUp_);
  // Remembered to notice whether a callback has already ended or replaced the promoted upload; in
  // that case it must not be started from here.
  Upload* promoted = upload_.get();
  engine::Ref<BackendManager> self(this);
  for (const SaveEndCallback& callback : callbacks)
    if (callback) callback(report);
  // A callback may have led to the manager's destruction, so no member is touched before this
  // check.
  if (!self.get()) return;
  if (hasFollowUp && upload_.get() == promoted) RunUpload();
}

// ---- The server-ahead test ----

void BackendManager::IsNecesssaryDataLoadAsync(std::function<void(std::optional<bool>)> callback) {
  sdk::BackendClient* client = Client();
  if (!client || !client->IsInitialized()) {
    if (callback) callback(false);
    return;
  }
  client->GetMyData("Stage", 1, [callback](const sdk::BackendResult& answer) {
    if (!callback) return;
    if (!answer.isSuccess) {
      // A failed read answers with no value, which keeps "unknown" apart from "not needed". A
      // client that is not ready answers false.
      callback(std::nullopt);
      return;
    }
    const std::optional<LastRow> row = ReadLastRow(answer.body);
    // The stored stage text is compared, not the profile in memory: stored stage 3 against server
    // stage 5 gives true.
    callback(GetLastStageIndex(engine::CheckedPrefs::GetString(UserManager::StageKey)) <
             (row ? GetLastStageIndex(row->text) : 0));
  });
}

bool BackendManager::IsNecessaryDataLoad() {
  sdk::BackendClient* client = Client();
  if (!client || !client->IsInitialized()) return false;
  // This form takes the result directly from the call and has no third answer: a failed read
  // returns false, like a server that is not ahead.
  const sdk::BackendResult answer = client->GetMyData("Stage", 1);
  if (!answer.isSuccess) {
    DebugLog("The server's stage could not be read; the device's save is kept - error code = " + answer.errorCode);
    return false;
  }
  const std::optional<LastRow> row = ReadLastRow(answer.body);
  return GetLastStageIndex(engine::CheckedPrefs::GetString(UserManager::StageKey)) <
         (row ? GetLastStageIndex(row->text) : 0);
}

// ---- Download ----

bool BackendManager::LoadData(bool onlyStringDataLoad, std::function<void()> callback) {
  // On a false return the callback is not kept and will not be called, also when another download
  // is already running.
  if (!IsConnectedInternet() || !IsLoggedIn || !Client()) return false;
  if (download_) {
    DebugLog("data load already running");
    return false;
  }
  // Set before the first request; EndDownload lifts it once the profile has been reloaded.
  if (!onlyStringDataLoad) SetBlock(true);
  download_ = std::make_unique<Download>();
  download_->onlyString = onlyStringDataLoad;
  download_->callback = std::move(callback);
  RunDownloadStep();
  return true;
}

// Fetches one table and calls itself from the answer. A failed read, a missing row or an
// undecodable profile leaves that table's stored text alone, and the download still moves on.
void BackendManager::RunDownloadStep() {
  if (!download_) return;
  if (download_->table >= SaveTableCount) {
    EndDownload();
    return;
  }
  sdk::BackendClient* client = Client();
  if (!client) {
    download_->table = SaveTableCount;
    EndDownload();
    return;
  }
  const int table = download_->table;
  auto ticket = ChainTicket(downloadWait_);
  engine::Ref<BackendManager> self(this);
  client->GetMyData(SaveTables[table], 1, [self, table, ticket](const sdk::BackendResult& answer) {
    BackendManager* manager = self.get();
    if (!manager || !ticket() || !manager->download_) return;
    const std::string key = "User" + std::to_string(table + 1);
    if (!answer.isSuccess) {
      manager->DebugLog("data load fail - error code = " + answer.errorCode);
    } else if (const std::optional<LastRow> row = ReadLastRow(answer.body); !row) {
      // No server copy of this part: the device's own text stays rather than a restart from defaults.
      manager->DebugLog(key + ", no server row; the device's data is kept.");
    } else {
      std::string text = row->text;
      if (table == kUserTable) text = ValidationUserData(text);
      // Only the profile must be a JSON object, and it is tested after the legacy member is cut
      // out. The other tables are stored as they arrive.
      if (table == kUserTable && !IsJsonObject(text)) {
        manager->DebugLog(key + ", the server's profile does not decode; the device's data is kept.");
      } else {
        manager->DebugLog(key + ", data load success. Data : " + text);
        engine::CheckedPrefs::SetString(key, text);
      }
    }
    ++manager->download_->table;
    manager->RunDownloadStep();
  });
}

void BackendManager::EndDownload() {
  downloadWait_.waiting = false;
  ++downloadWait_.generation;
  // Taken out of the member first, so the callback at the end may start another LoadData.
  std::unique_ptr<Download> download = std::move(download_);
  if (!download) return;
  if (!download->onlyString) {
    // The profile is reloaded before the achievements are checked, so they are checked after the
    // downloaded texts have been stored and loaded.
    UserManager::LoadLocalSave();
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->CheckAllAchievements();
    SetMyInformation();
    SetBlock(false);
  }
  if (download->callback) download->callback();
}

// ---- The legacy mission member ----

std::string BackendManager::ValidationUserData(const std::string& default_json) {
  // The cut runs from the member's name through its closing sequence, trailing comma included. In
  // {"a":1,"missionData":"{"x":[1]}","b":2} the member starts at 7 and the closing at 29, so the
  // text resumes at 33 and {"a":1,"b":2} remains.
  static const std::string member = "\"missionData\":\"{\"";
  static const std::string closing = "]}\",";
  const std::size_t start = default_json.find(member);
  // Text without the member comes back unchanged, so a second pass over text already cut does no
  // harm.
  if (start == std::string::npos) return default_json;
  // Only a closing sequence after the member's start ends it; one before belongs to other members.
  const std::size_t end = default_json.find(closing, start + member.size());
  if (end == std::string::npos) {
    engine::Log::Warning("BackendManager : the legacy mission member has no end; the profile text is kept as it is");
    return default_json;
  }
  return default_json.substr(0, start) + default_json.substr(end + closing.size());
}
