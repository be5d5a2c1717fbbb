// The public profile: the own row of "PublicUserInfo" and the profiles of other players for visits.
#include "backend/BackendManager.h"
#include "backend/PublicUserRow.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/Utilities.h"

namespace {

namespace json = engine::json;

// A service date; a default date and a log line when it does not read, so the profile still counts.
engine::DateTime ReadDate(const std::string& text, std::string_view what) {
  if (auto date = engine::DateTime::ParseIsoToLocal(text)) return *date;
  engine::Log::Warning(std::string(BackendManager::LogPrefix) + std::string(what) + " does not read: \"" + text + "\"");
  return engine::DateTime();
}

// Both the update and the insert in WriteMyRow send this same set of columns. The nickname and
// account id come from the service's account answer, the rest from the game's state at the time of
// the call. The random key is drawn again on each write, with the same bounds RefillRandomUsers
// uses for its lookup. Without a loaded user the quest and furniture texts are empty, while the
// pets are still listed.
engine::Json MyColumns(const engine::Json& account) {
  std::vector<const Pet*> pets;
  // These are borrowed pointers: PetManager keeps the pets, so the list must not outlive this
  // call.
  for (const auto& pet : PetManager::Pets) pets.push_back(pet.get());
  const User* user = UserManager::user.get();
  return {{"nickname", json::GetString(account, "nickname")},
          {"userindate", json::GetString(account, "inDate")},
          {"randomKey", Utilities::RandomValue(0, 100)},
          {"clearedQuest", user ? PublicUserRow::ClearedQuestText(user->ClearedQuestList) : std::string()},
          {"pets", PublicUserRow::PetsText(pets)},
          {"furnitureSkin", user ? PublicUserRow::FurnitureSkinText(user->FurnitureSkins) : std::string()}};
}

}  // namespace

// Starts a chain of two reads and one write: the account is read here, then WriteMyRow looks for
// the own row and updates or inserts it. The caller gets no result; each early return simply
// leaves the public row as it was.
void BackendManager::SetMyInformation() {
  sdk::BackendClient* client = Client();
  if (!IsConnectedInternet() || !client || !client->IsInitialized()) return;
  // The answer may come after this manager is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<BackendManager> self(this);
  client->GetUserInfo([self](const sdk::BackendResult& answer) {
    BackendManager* manager = self.get();
    if (!manager) return;
    manager->DebugLog(answer.ToString());
    if (!answer.isSuccess) return;
    const engine::Json& account = json::Get(answer.body, "row");
    if (json::GetString(account, "subscriptionType") == "customSignUp") {
      manager->DebugLog("No logged in of social platform.");
      return;
    }
    // The nickname is what other players' lists show and what ServeRandomUsers compares, so an
    // account without one publishes no row.
    if (json::GetString(account, "nickname").empty()) return;
    manager->WriteMyRow(account);
  });
}

// Two ids are in play. The account's inDate is the value searched for in the "userindate" column,
// while the found row's own inDate is the key the update needs.
void BackendManager::WriteMyRow(const engine::Json& account) {
  sdk::BackendClient* client = Client();
  if (!client) return;
  engine::Ref<BackendManager> self(this);
  // The account is captured by value because the reference passed in belongs to the previous
  // answer, which may be gone when this one arrives.
  client->GetPublicContents(
      PublicTable, "userindate", json::GetString(account, "inDate"), 1, [self, account](const sdk::BackendResult& found) {
        BackendManager* manager = self.get();
        // The client is asked for again at answer time; a pointer kept from before the request
        // could be out of date.
        sdk::BackendClient* writer = manager ? manager->Client() : nullptr;
        if (!writer) return;
        const engine::Json& rows = json::Get(found.body, "rows");
        // The write's answer changes nothing; it is only logged.
        const auto ignore = [self](const sdk::BackendResult& written) {
          if (BackendManager* owner = self.get()) owner->DebugLog("SetMyInformation : " + written.ToString());
        };
        // The columns are read now, so the row shows the profile of this moment.
        if (found.isSuccess && rows.is_array() && !rows.empty()) {
          writer->UpdatePublicContents(PublicTable, json::TypedString(rows.front(), "inDate"), MyColumns(account), ignore);
        } else if (found.isSuccess || found.statusCode == "404") {
          // Reached when the search succeeded with no rows or the service answered 404. Any other
          // failure writes nothing, because a row may exist and an insert would then add a second
          // one for the same account.
          writer->InsertPublicContents(PublicTable, MyColumns(account), ignore);
        }
      });
}

// Serves from the pool when it holds enough and goes to the service only when it is short: with 3
// profiles pooled, a count of 3 is answered before this returns, a count of 5 after a refill.
// Callers must therefore cope with a callback that runs either at once or later.
void BackendManager::GetRandomUserInformation(int count,
                                              std::function<void(std::vector<BackendUserInformation>)> callback) {
  if (!IsSocialLoggedIn()) {
    DebugLog("No logged in of social platform.");
    callback({});
    return;
  }
  // The cast keeps the comparison signed, so a count of 0 or less goes straight to
  // ServeRandomUsers and gives an empty list without a request.
  if (static_cast<int>(RandomUserPoolQueue.size()) < count) {
    RefillRandomUsers(count, std::move(callback));
    return;
  }
  ServeRandomUsers(count, callback);
}

// Adds to the pool rather than replacing it, so profiles left from an earlier refill are served
// first. Being offline, a failed answer and an answer without rows all end in an empty list, so
// the caller is not left waiting.
void BackendManager::RefillRandomUsers(int count, std::function<void(std::vector<BackendUserInformation>)> callback) {
  sdk::BackendClient* client = Client();
  if (!IsConnectedInternet() || !client || !client->IsInitialized()) {
    callback({});
    return;
  }
  engine::Ref<BackendManager> self(this);
  client->GetRandomUsers(
      PublicTable, "randomKey", Utilities::RandomValue(0, 100), 0, RandomUserRefillLimit,
      [self, count, callback = std::move(callback)](const sdk::BackendResult& answer) {
        // The callback is still called when the manager is gone; only the log line and the pool
        // are skipped then.
        BackendManager* manager = self.get();
        const engine::Json& rows = json::Get(answer.body, "rows");
        if (!manager || !answer.isSuccess || !rows.is_array() || rows.empty()) {
          if (manager) manager->DebugLog("GetRandomUserInformation : nobody found " + answer.ToString());
          return callback({});
        }
        // In this answer the account's own fields (inDate, nickname, lastLogin) lie on the row,
        // and the public columns lie one level down under "table".
        for (const engine::Json& row : rows) {
          const engine::Json& table = json::Get(row, "table");
          std::string quests = json::GetString(table, "clearedQuest");
          if (quests.empty()) quests = "0";
          // The pool is named here without the manager, so it is shared state and not tied to one
          // instance. The date stored is the last login, whereas GetTargetUserInformation stores
          // the row's last change.
          RandomUserPoolQueue.emplace_back(json::GetString(row, "inDate"), json::GetString(row, "nickname"),
                                           std::move(quests), json::GetString(table, "pets"),
                                           json::GetString(table, "furnitureSkin"),
                                           ReadDate(json::GetString(row, "lastLogin"), "a random user's lastLogin"));
        }
        // A refill brought someone: serve what the pool now holds, even when still short.
        manager->ServeRandomUsers(count, callback);
      });
}

// Takes at most count profiles off the front of the pool, so a served profile is not served again
// unless a refill brings it back. The own profile is dropped but still uses up a turn: with count
// 3 and a pool of A, own, B the caller gets A and B.
void BackendManager::ServeRandomUsers(int count,
                                      const std::function<void(std::vector<BackendUserInformation>)>& callback) {
  const std::string own = GetNickName();
  std::vector<BackendUserInformation> kept;
  for (int i = 0; i < count && !RandomUserPoolQueue.empty(); ++i) {
    // The entry is moved out before pop_front destroys its slot.
    BackendUserInformation next = std::move(RandomUserPoolQueue.front());
    RandomUserPoolQueue.pop_front();
    if (next.nickname != own) kept.push_back(std::move(next));
  }
  callback(std::move(kept));
}

// Reads one profile straight from the service, past the pool. An empty optional stands for no
// connection, a failed read or no such row alike.
void BackendManager::GetTargetUserInformation(const std::string& target_userIndate,
                                              std::function<void(std::optional<BackendUserInformation>)> callback) {
  sdk::BackendClient* client = Client();
  if (!IsConnectedInternet() || !client || !client->IsInitialized()) {
    callback(std::nullopt);
    return;
  }
  // The callback touches no manager state, so it needs no Ref to it. Here the columns lie on the
  // row itself, and the account id is taken from "userindate" because the row's inDate identifies
  // the row.
  client->GetPublicContentsByInDate(PublicTable, target_userIndate,
                                    [callback = std::move(callback)](const sdk::BackendResult& answer) {
                                      const engine::Json& rows = json::Get(answer.body, "rows");
                                      if (!answer.isSuccess || !rows.is_array() || rows.empty())
                                        return callback(std::nullopt);
                                      const engine::Json& row = rows.front();
                                      callback(BackendUserInformation(
                                          json::TypedString(row, "userindate"), json::TypedString(row, "nickname"),
                                          json::TypedString(row, "clearedQuest"), json::TypedString(row, "pets"),
                                          json::TypedString(row, "furnitureSkin"),
                                          ReadDate(json::TypedString(row, "updatedAt"), "a profile's updatedAt")));
                                    });
}
