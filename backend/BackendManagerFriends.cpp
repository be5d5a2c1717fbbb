// Friends, friend requests and messages between friends: each operation calls the service, keeps
// its local list in step with a successful answer and reports one outcome.
#include <algorithm>
#include <exception>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "sdk/backend/BackendClient.h"

namespace {

namespace json = engine::json;

// Keeps local copies of the friend, request and message lists in step with the service. Downloads
// go through Refresher, which hands a successful answer to a fill function that replaces the list,
// while single operations edit their list only once the service has confirmed them. Answers can
// come after the manager is gone, so handlers that touch its lists hold a Ref and test it first,
// yet still report the outcome to the caller. Sending a message first checks the friendship with
// the service. Message deletions run one at a time, with later ones waiting in msg_queue.
engine::DateTime ReadDate(const engine::Json& row, std::string_view key) {
  const auto date = engine::DateTime::ParseIsoToLocal(json::TypedString(row, key));
  // A date that cannot be parsed becomes a default DateTime, so the row is kept rather than
  // dropped.
  return date ? *date : engine::DateTime();
}

// The rows of a successful list answer, or nothing.
const engine::Json* RowsOf(const sdk::BackendResult& answer) {
  // The returned pointer refers into answer.body and is valid only while the answer lives. An
  // empty array still yields a pointer, which lets callers tell "no entries" from "no usable
  // answer".
  if (!answer.isSuccess) return nullptr;
  const engine::Json& rows = json::Get(answer.body, "rows");
  return rows.is_array() ? &rows : nullptr;
}

void FillFriends(const sdk::BackendResult& answer, BackendManager::UserList& list) {
  const engine::Json* rows = RowsOf(answer);
  if (!rows) return;
  // Cleared only after the answer has proved usable: a failed download keeps the old entries,
  // while a successful one with no rows empties the list.
  list.clear();
  for (const engine::Json& row : *rows) {
    const std::string nickname = json::TypedString(row, "nickname");
    // A row without a nickname is left out of the list.
    if (nickname.empty()) continue;
    BackendManager::AddFriendList(json::TypedString(row, "inDate"), nickname, json::TypedString(row, "clearedQuest"),
                                  json::TypedString(row, "pets"), json::TypedString(row, "furnitureSkin"),
                                  ReadDate(row, "updatedAt"), list);
  }
}

// Follows the same replace-on-success rule as FillFriends but keeps every row. The read flag
// arrives as text, and anything other than exactly "true" counts as unread.
void FillMessages(const sdk::BackendResult& answer, BackendManager::MessageList& list) {
  const engine::Json* rows = RowsOf(answer);
  if (!rows) return;
  list.clear();
  for (const engine::Json& row : *rows)
    BackendManager::AddMessageList(json::TypedString(row, "inDate"), json::TypedString(row, "sender"),
                                   json::TypedString(row, "senderNickname"), json::TypedString(row, "content"),
                                   json::TypedString(row, "isRead") == "true", list);
}

// A 409 means Duplicate only when the caller says so: RequestFriend passes true, AcceptFriend
// passes false and gets Fail for the same status.
BackendFriendRequestType FriendFailure(const sdk::BackendResult& answer, bool duplicateKnown) {
  if (answer.statusCode == "412") return BackendFriendRequestType::Max;
  if (duplicateKnown && answer.statusCode == "409") return BackendFriendRequestType::Duplicate;
  return BackendFriendRequestType::Fail;
}

// An answer handler that refreshes one of the manager's lists, while the manager lives.
template <typename List>
sdk::BackendClient::Callback Refresher(engine::Ref<BackendManager> self, List BackendManager::*list,
                                       void (*fill)(const sdk::BackendResult&, List&)) {
  // The list is captured as a pointer to member, not as a reference, because a reference would
  // dangle if the manager were destroyed before the answer came. It is resolved only after the Ref
  // has been tested.
  return [self, list, fill](const sdk::BackendResult& answer) {
    if (BackendManager* manager = self.get()) fill(answer, manager->*list);
  };
}

template <typename Callback, typename Value>
void Report(const Callback& callback, Value value) {
  // Callbacks are optional, and calling an empty std::function would throw.
  if (callback) callback(value);
}

}  // namespace

// ---- Friends ----

void BackendManager::SetFriendEventHandler() {
  if (IsSetEventHandler) return;
  sdk::BackendClient* client = Client();
  if (!client) return;
  // Set only once a client is at hand, so a call made too early registers nothing and can be
  // repeated later. After that, further calls do nothing and the handlers are not registered
  // twice.
  IsSetEventHandler = true;
  engine::Ref<BackendManager> self(this);
  client->SetFriendNotificationHandlers(
      [self] {
        if (BackendManager* manager = self.get()) manager->OnReceivedFriendRequest();
      },
      [self] {
        if (BackendManager* manager = self.get()) manager->OnAcceptedFriendRequest();
      });
}

// The notification brings no data with it, so the list it affects is downloaded again in full:
// received requests here, friends in the handler below.
void BackendManager::OnReceivedFriendRequest() { DownloadFriendList(false, true, false); }
void BackendManager::OnAcceptedFriendRequest() { DownloadFriendList(true, false, false); }

// Each flag starts its own request, and the answers may arrive in any order, since each replaces
// only its own list. Nothing signals completion; without a client the lists stay as they are.
void BackendManager::DownloadFriendList(bool DownloadMyFriendList, bool DownloadReceiveList, bool DownloadSendList) {
  sdk::BackendClient* client = Client();
  if (!client) return;
  engine::Ref<BackendManager> self(this);
  if (DownloadMyFriendList) client->GetFriendList(Refresher(self, &BackendManager::myFriendList_, FillFriends));
  if (DownloadReceiveList)
    client->GetReceivedRequestList(Refresher(self, &BackendManager::receiveFriendRequestList_, FillFriends));
  if (DownloadSendList)
    client->GetSentRequestList(Refresher(self, &BackendManager::sendFriendRequestList_, FillFriends));
}

// Appends without looking for an entry with the same id. The fill functions clear the list first,
// so a download does not pile up on earlier entries.
void BackendManager::AddFriendList(const std::string& target_userIndate, const std::string& target_usernickname,
                                   const std::string& target_clearedQuest, const std::string& target_pets,
                                   const std::string& target_furnitureSkin, engine::DateTime target_updatedAt,
                                   UserList& list) {
  list.emplace_back(target_userIndate, target_usernickname, target_clearedQuest, target_pets, target_furnitureSkin,
                    target_updatedAt);
}

void BackendManager::AddFriendList(const BackendUserInformation& targetInformation, UserList& list) {
  list.push_back(targetInformation);
}

// Removes the first entry with this id; an unknown id leaves the list unchanged.
void BackendManager::DeleteFriendList(const std::string& target_userIndate, UserList& list) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const BackendUserInformation& info) { return info.indate == target_userIndate; });
  if (it != list.end()) list.erase(it);
}

// Asks the service instead of trusting myFriendList_, and leaves that list alone. The result has
// three states: true or false when the service answered, and empty when there was no client or no
// usable answer. Callers that act on a "no" need that difference.
void BackendManager::CheckMyFriend(const std::string& target_userIndate,
                                   std::function<void(std::optional<bool>)> callback) {
  sdk::BackendClient* client = Client();
  if (!client) {
    Report(callback, std::optional<bool>());
    return;
  }
  client->GetFriendList([target_userIndate, callback](const sdk::BackendResult& answer) {
    const engine::Json* rows = RowsOf(answer);
    if (!rows) {
      Report(callback, std::optional<bool>());
      return;
    }
    // An empty rows array gives false, a definite "not a friend", rather than the empty result.
    const bool found = std::any_of(rows->begin(), rows->end(), [&](const engine::Json& row) {
      return json::TypedString(row, "inDate") == target_userIndate;
    });
    Report(callback, std::optional<bool>(found));
  });
}

// Folds "could not find out" into false. SendMessageForFriend uses CheckMyFriend directly because
// it must keep the two apart.
void BackendManager::ConfirmMyFriend(const std::string& target_userIndate, std::function<void(bool)> callback) {
  CheckMyFriend(target_userIndate, [callback](std::optional<bool> friendship) { Report(callback, friendship.value_or(false)); });
}

void BackendManager::DeleteMyFriend(const std::string& target_userIndate, std::function<void(bool)> callback) {
  sdk::BackendClient* client = Client();
  if (!client) return Report(callback, false);
  engine::Ref<BackendManager> self(this);
  client->BreakFriend(target_userIndate, [self, target_userIndate, callback](const sdk::BackendResult& answer) {
    // The entry goes before the callback runs, so a caller that redraws from the list sees the
    // friend already gone. If the manager no longer exists, the service's result is still
    // reported.
    if (answer.isSuccess)
      if (BackendManager* manager = self.get()) DeleteFriendList(target_userIndate, manager->myFriendList_);
    Report(callback, answer.isSuccess);
  });
}

// Takes the whole user record, not just the id, because the entry added to the sent list is this
// record; the answer is used only for its status.
void BackendManager::RequestFriend(const BackendUserInformation& targetInfo, FriendCallback callback) {
  sdk::BackendClient* client = Client();
  if (!client) return Report(callback, BackendFriendRequestType::Fail);
  engine::Ref<BackendManager> self(this);
  client->RequestFriend(targetInfo.indate, [self, targetInfo, callback](const sdk::BackendResult& answer) {
    if (!answer.isSuccess) return Report(callback, FriendFailure(answer, true));
    if (BackendManager* manager = self.get()) AddFriendList(targetInfo, manager->sendFriendRequestList_);
    Report(callback, BackendFriendRequestType::Success);
  });
}

void BackendManager::RevokeRequestFriend(const std::string& target_userIndate, FriendCallback callback) {
  DropOnSuccess(&sdk::BackendClient::RevokeSentRequest, target_userIndate, &BackendManager::sendFriendRequestList_,
                std::move(callback));
}

void BackendManager::AcceptFriend(const BackendUserInformation& targetInfo, FriendCallback callback) {
  sdk::BackendClient* client = Client();
  if (!client) return Report(callback, BackendFriendRequestType::Fail);
  engine::Ref<BackendManager> self(this);
  client->AcceptFriend(targetInfo.indate, [self, targetInfo, callback](const sdk::BackendResult& answer) {
    if (!answer.isSuccess) return Report(callback, FriendFailure(answer, false));
    // An accepted user moves from the received requests to the friends, both edits under one check
    // so the lists change together. A refused acceptance returns earlier and leaves both
    // untouched.
    if (BackendManager* manager = self.get()) {
      AddFriendList(targetInfo, manager->myFriendList_);
      DeleteFriendList(targetInfo.indate, manager->receiveFriendRequestList_);
    }
    Report(callback, BackendFriendRequestType::Success);
  });
}

void BackendManager::RejectFriend(const std::string& target_userIndate, FriendCallback callback) {
  DropOnSuccess(&sdk::BackendClient::RejectFriend, target_userIndate, &BackendManager::receiveFriendRequestList_,
                std::move(callback));
}

// Shared body of revoking and rejecting a request: call picks the client operation and list the
// local list that loses the entry. They must belong together, or a successful answer would edit
// the wrong list. Unlike RequestFriend and AcceptFriend, each failure is reported as plain Fail,
// whatever its status code.
void BackendManager::DropOnSuccess(void (sdk::BackendClient::*call)(const std::string&, sdk::BackendClient::Callback),
                                   const std::string& target_userIndate, UserList BackendManager::*list,
                                   FriendCallback callback) {
  sdk::BackendClient* client = Client();
  if (!client) return Report(callback, BackendFriendRequestType::Fail);
  engine::Ref<BackendManager> self(this);
  (client->*call)(target_userIndate, [self, target_userIndate, list, callback](const sdk::BackendResult& answer) {
    if (!answer.isSuccess) return Report(callback, BackendFriendRequestType::Fail);
    if (BackendManager* manager = self.get()) DeleteFriendList(target_userIndate, manager->*list);
    Report(callback, BackendFriendRequestType::Success);
  });
}

// ---- Messages ----

void BackendManager::DownloadMessageList(bool DownloadReceiveList, bool DownloadSendList) {
  sdk::BackendClient* client = Client();
  if (!client) return;
  engine::Ref<BackendManager> self(this);
  // As with friends, the two downloads are independent, and a false flag leaves that list as it
  // was.
  if (DownloadReceiveList)
    client->GetReceivedMessageList(Refresher(self, &BackendManager::receiveMessageList_, FillMessages));
  if (DownloadSendList) client->GetSentMessageList(Refresher(self, &BackendManager::sendMessageList_, FillMessages));
}

void BackendManager::AddMessageList(const std::string& msg_indate, const std::string& senderer_indate,
                                    const std::string& senderer_nickname, const std::string& contents, bool isRead,
                                    MessageList& list) {
  list.emplace_back(msg_indate, senderer_indate, senderer_nickname, contents, isRead);
}

// Only the local copy changes here; DeleteMessage calls this after the service has confirmed the
// deletion.
void BackendManager::DeleteMessageList(const std::string& msg_indate, MessageList& list) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const BackendMessageInformation& message) { return message.indate == msg_indate; });
  if (it != list.end()) list.erase(it);
}

// Takes two round trips: the friendship check, then the send from inside its answer. The contents
// are captured by value because they are needed again after the second answer.
void BackendManager::SendMessageForFriend(const std::string& target_userIndate, const std::string& contents,
                                          MessageCallback callback) {
  engine::Ref<BackendManager> self(this);
  CheckMyFriend(target_userIndate, [self, target_userIndate, contents, callback](std::optional<bool> friendship) {
    BackendManager* manager = self.get();
    // An unknown friendship fails the send but does not touch the friend list, since a lost
    // connection says nothing about the friend.
    if (!manager || !friendship) return Report(callback, BackendMessageRequestType::Fail);
    if (!*friendship) {
      // The service has definitely said no, so a local entry for this user is stale, for instance
      // after the other side ended the friendship. It is dropped along with the failed send.
      DeleteFriendList(target_userIndate, manager->myFriendList_);
      return Report(callback, BackendMessageRequestType::Fail);
    }
    // Fetched anew because this runs later, when the first answer arrives, and there may be no
    // client by then.
    sdk::BackendClient* client = manager->Client();
    if (!client) return Report(callback, BackendMessageRequestType::Fail);
    client->SendMessage(target_userIndate, contents, [self, contents, callback](const sdk::BackendResult& answer) {
      if (!answer.isSuccess) {
        // Status codes are read per operation: 412 is Overflow here, whereas FriendFailure turns
        // it into Max.
        Report(callback, answer.statusCode == "405"   ? BackendMessageRequestType::Max
                         : answer.statusCode == "412" ? BackendMessageRequestType::Overflow
                                                      : BackendMessageRequestType::Fail);
        return;
      }
      // The new message's id comes from the answer itself or, if that is empty, from its body. The
      // local entry needs it so that a later DeleteSendMessage can find it.
      const std::string id = answer.inDate.empty() ? json::GetString(answer.body, "inDate") : answer.inDate;
      // The Ref is tested a second time, as the manager may have gone between the two answers. The
      // sender fields stay empty and the message starts out unread.
      if (BackendManager* owner = self.get()) AddMessageList(id, "", "", contents, false, owner->sendMessageList_);
      Report(callback, BackendMessageRequestType::Success);
    });
  });
}

void BackendManager::ReadReceiveMessage(const std::string& msg_indate, MessageCallback callback) {
  sdk::BackendClient* client = Client();
  if (!client) return Report(callback, BackendMessageRequestType::Fail);
  engine::Ref<BackendManager> self(this);
  client->ReadReceivedMessage(msg_indate, [self, msg_indate, callback](const sdk::BackendResult& answer) {
    if (!answer.isSuccess) return Report(callback, BackendMessageRequestType::Fail);
    if (BackendManager* manager = self.get())
      for (BackendMessageInformation& message : manager->receiveMessageList_)
        if (message.indate == msg_indate) {
          // Marked only after the service has confirmed, so a failed call leaves the message
          // unread locally. The search stops at the first match.
          message.SetRead(true);
          break;
        }
    Report(callback, BackendMessageRequestType::Success);
  });
}

// Changes no local list, so the handler captures only the callback and needs no Ref to the
// manager.
void BackendManager::ReadSendMessage(const std::string& msg_indate, MessageCallback callback) {
  sdk::BackendClient* client = Client();
  if (!client) return Report(callback, BackendMessageRequestType::Fail);
  client->ReadSentMessage(msg_indate, [callback](const sdk::BackendResult& answer) {
    Report(callback, answer.isSuccess ? BackendMessageRequestType::Success : BackendMessageRequestType::Fail);
  });
}

void BackendManager::DeleteReceiveMessage(const std::string& msg_indate, MessageCallback callback) {
  DeleteMessage(true, msg_indate, std::move(callback));
}

void BackendManager::DeleteSendMessage(const std::string& msg_indate, MessageCallback callback) {
  DeleteMessage(false, msg_indate, std::move(callback));
}

// Sends one deletion at a time for both lists together. With A, B and C requested in a row, A goes
// out while B and C are queued; A's answer starts B, and B's answer starts C.
void BackendManager::DeleteMessage(bool receivedList, const std::string& msg_indate, MessageCallback callback) {
  if (IsMessageProcessing) {
    // The callback travels with the queued entry, so the caller hears nothing until its own
    // deletion has been tried.
    msg_queue.push_back({receivedList, msg_indate, std::move(callback)});
    return;
  }
  sdk::BackendClient* client = Client();
  if (!client) return Report(callback, BackendMessageRequestType::Fail);
  // Set before the client is called. Were it set afterwards, an answer delivered during the call
  // would clear it first and it would then stay set, leaving later deletions queued.
  IsMessageProcessing = true;
  engine::Ref<BackendManager> self(this);
  auto answered = [self, receivedList, msg_indate, callback](const sdk::BackendResult& answer) {
    if (BackendManager* manager = self.get()) {
      if (answer.isSuccess)
        DeleteMessageList(msg_indate, receivedList ? manager->receiveMessageList_ : manager->sendMessageList_);
      // Must come before the dequeue: with the flag still set, the next entry would go straight
      // back into the queue and never be sent.
      manager->IsMessageProcessing = false;
      manager->BackendMessageDequeue();
    }
    // Runs after the next deletion has been started, and also when the manager is gone.
    Report(callback, answer.isSuccess ? BackendMessageRequestType::Success : BackendMessageRequestType::Fail);
  };
  if (receivedList)
    client->DeleteReceivedMessage(msg_indate, std::move(answered));
  else
    client->DeleteSentMessage(msg_indate, std::move(answered));
}

void BackendManager::BackendMessageDequeue() {
  if (msg_queue.empty()) return;
  // Moved out and popped before it is started, because DeleteMessage can itself change the queue,
  // for example when an answer arrives during the call.
  BackendMessageQueue next = std::move(msg_queue.front());
  msg_queue.pop_front();
  // Runs inside the previous deletion's answer handler, ahead of its Report. An exception passing
  // through here would keep that caller from getting its outcome.
  try {
    DeleteMessage(next.IsReceiveList, next.msg_indate, std::move(next.callback));
  } catch (const std::exception& error) {
    DebugLog(std::string("message delete not started: ") + error.what());
  }
}
