/*
 * Turns typed calls for accounts, tables, friends, messages, ranks and chat into named requests
 * with Json arguments, and keeps the session and nickname that the answers bring. Blocking calls
 * go through Sync and return their result at once; the others go through Async, which queues an
 * entry whose callback runs inside a later Poll. Both ask script_ for a prepared outcome first and
 * reach the transport only when there is none or the outcome calls for a real exchange. Poll must
 * therefore run regularly for callbacks and friend notifications to arrive, while chat events have
 * their own ChatPoll. The queue, session and poll counter are shared without a lock, so calls and
 * polls belong on one thread.
 */
#include "sdk/backend/BackendClient.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "sdk/backend/BackendCall.h"

namespace sdk {
namespace {

using engine::Json;
namespace json = engine::json;

// Stands for both a transport that threw and a scripted loss of network, so callers handle the two
// alike. A scripted Never in a blocking call also has status 408 but carries the code "Timeout".
BackendResult NoNetwork() { return BackendResult::Fail("408", "NetworkError", "no network"); }

}  // namespace

// The text is sent to the service as the provider of a federation login, so changing a spelling
// changes the request.
const char* FederationTypeName(FederationType type) {
  switch (type) {
    case FederationType::Google: return "Google";
    case FederationType::Facebook: return "Facebook";
    case FederationType::Apple: return "Apple";
  }
  // Reached only by a value outside the listed ones, for instance one cast from an integer.
  return "Google";
}

const char* BackendCountryName(BackendCountry country) {
  switch (country) {
    case BackendCountry::SouthKorea: return "South Korea";
    case BackendCountry::China: return "China";
    case BackendCountry::UnitedStates: return "United States";
  }
  // As above, only a value outside the enum's listed cases gets here.
  return "United States";
}

BackendClient::BackendClient(BackendTransport& transport, Options options)
    : transport_(transport), options_(std::move(options)) {}

// The direct way to the transport, without a look at the script. An exception derived from
// std::exception becomes a failed result, so callers check isSuccess instead of catching.
BackendResult BackendClient::Send(const char* call, Json args) {
  BackendRequest request{call, session_, std::move(args)};
  try {
    return transport_.Exchange(request);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("backend client: transport failed: ") + error.what());
    return NoNetwork();
  }
}

// The session is read when the call is issued, not when the answer is delivered. A call made while
// a login is still queued therefore carries the session from before that login.
std::future<BackendResult> BackendClient::SendAsync(const char* call, Json args) {
  BackendRequest request{call, session_, std::move(args)};
  try {
    return transport_.ExchangeAsync(request);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("backend client: transport failed: ") + error.what());
    // A transport that fails to start still yields a future, one that is ready at once. The
    // failure then passes through the queue like a network answer, and the callback runs in Poll
    // rather than inside the issuing call.
    std::promise<BackendResult> failed;
    failed.set_value(NoNetwork());
    return failed.get_future();
  }
}

// Tests for an answer without blocking and moves it into pending.result. An entry without a valid
// future already has its result, either from the script or from an earlier get(), which empties
// the future; asking again is therefore harmless.
bool BackendClient::IsBack(Pending& pending) {
  if (!pending.answer.valid()) return true;
  // Only "ready" counts: a deferred future reports "deferred" here and would never be taken.
  if (pending.answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  pending.result = pending.answer.get();
  return true;
}

// Does not wait for the queue, so a blocking call can overtake Async calls issued before it whose
// answers have not been delivered.
BackendResult BackendClient::Sync(const char* call, Json args) {
  auto outcome = script_.Next(call);
  if (!outcome) return Send(call, std::move(args));
  switch (outcome->kind) {
    case ScriptedOutcomeKind::NoNetwork: return NoNetwork();
    case ScriptedOutcomeKind::ErrorStatus: return BackendResult::Fail(outcome->status, outcome->code, outcome->message);
    case ScriptedOutcomeKind::Empty: return BackendResult::Ok();
    case ScriptedOutcomeKind::Never:  // a blocking call cannot wait for ever: it times out
      return BackendResult::Fail("408", "Timeout", "no answer");
    // The request is really sent and its result dropped before the throw, so the service may have
    // carried out a call that the caller sees fail.
    case ScriptedOutcomeKind::Throw: {
      Send(call, std::move(args));
      throw std::runtime_error(outcome->code);
    }
    case ScriptedOutcomeKind::Answer:
    // A blocking call has no later poll to be delayed to, so Late is an ordinary exchange here.
    case ScriptedOutcomeKind::Late: break;
  }
  return Send(call, std::move(args));
}

BackendResult BackendClient::ScriptedAnswer(const std::string& body) {
  // A body the test wrote, as a real service could answer it; not JSON is an empty answer.
  auto parsed = engine::json::Parse(body, "scripted answer");
  // The result counts as a success whatever the body holds; failures are scripted with ErrorStatus
  // or NoNetwork.
  return BackendResult::Ok(parsed ? std::move(*parsed) : Json::object());
}

// Queues one entry, due at the next Poll at the earliest: with polls_ at 4 it is due at poll 5.
// Even an outcome known at once waits for that, so a callback never runs before the issuing call
// has returned. The apply step is the client's own reaction to the answer, kept apart from the
// caller's callback.
void BackendClient::Async(const char* call, Json args, Callback callback, std::function<void(const BackendResult&)> apply) {
  Pending pending{polls_ + 1, {}, {}, std::move(callback), std::move(apply), false, {}};
  auto outcome = script_.Next(call);
  if (!outcome) {
    pending.answer = SendAsync(call, std::move(args));
  } else {
    switch (outcome->kind) {
      case ScriptedOutcomeKind::Answer:
        // An empty message asks for the real answer; any other text is used as the body and
        // nothing is sent.
        if (outcome->message.empty())
          pending.answer = SendAsync(call, std::move(args));
        else
          pending.result = ScriptedAnswer(outcome->message);
        break;
      case ScriptedOutcomeKind::NoNetwork: pending.result = NoNetwork(); break;
      case ScriptedOutcomeKind::ErrorStatus:
        pending.result = BackendResult::Fail(outcome->status, outcome->code, outcome->message);
        break;
      case ScriptedOutcomeKind::Empty: pending.result = BackendResult::Ok(); break;
      // Nothing is sent or queued, so the callback never runs and the answers behind it are not
      // held up.
      case ScriptedOutcomeKind::Never: return;
      case ScriptedOutcomeKind::Late:
        pending.answer = SendAsync(call, std::move(args));
        // Adds the extra polls to the normal due time: issued at poll 4 with polls 3, the answer
        // is due at 5 + 3 = 8. A negative count becomes 0 first, because the unsigned cast would
        // turn it into a huge number.
        pending.due += static_cast<std::uint64_t>(outcome->polls < 0 ? 0 : outcome->polls);
        break;
      case ScriptedOutcomeKind::Throw:
        // The request still goes out; Poll throws the stored text once this entry's turn comes, in
        // place of delivering the answer.
        pending.answer = SendAsync(call, std::move(args));
        pending.throws = true;
        pending.what = outcome->code;
        break;
    }
  }
  pending_.push_back(std::move(pending));
}

// Works in two passes: it first splits the queue into entries to deliver now and entries to keep,
// then applies the answers and runs the callbacks. Friend notifications come last.
void BackendClient::Poll() {
  if (polling_) return;  // a callback polling again would deliver out of order
  polling_ = true;
  // Counted before the due test, so that an entry issued since the last poll, due at the old count
  // plus one, qualifies now.
  ++polls_;
  // Answers due now leave the queue in the order they were issued; later ones stay, and so does
  // every answer behind one that is due but not back from the network yet.
  std::vector<Pending> ready;
  std::vector<Pending> waiting;
  // Set by the first due entry that is not back; from then on nothing more is taken. With A back,
  // B still out and C back, all due, only A is delivered and B and C stay in that order. A Late
  // entry that is not due yet does not set it, so later answers may pass it.
  bool held = false;
  for (auto& pending : pending_) {
    const bool due = pending.due <= polls_;
    // The order of the tests matters: IsBack empties the future, so it is asked only for entries
    // that could be delivered now.
    const bool take = due && !held && IsBack(pending);
    if (due && !take) held = true;
    (take ? ready : waiting).push_back(std::move(pending));
  }
  // Put back before any callback runs. A callback may issue new calls, which are appended to
  // pending_ while the loop walks the separate ready list; they are due at the next poll.
  pending_ = std::move(waiting);

  for (std::size_t i = 0; i < ready.size(); ++i) {
    Pending& pending = ready[i];
    // A throwing entry gets neither its apply step nor its callback, and this poll ends without
    // notifications.
    if (pending.throws) {
      // The answers behind the throw are delivered first thing next time.
      std::vector<Pending> rest;
      for (std::size_t j = i + 1; j < ready.size(); ++j) rest.push_back(std::move(ready[j]));
      for (auto& later : pending_) rest.push_back(std::move(later));
      // Ready entries come before those still waiting, and calls issued by this poll's callbacks
      // stay last. With ready A, T, B and waiting C, where T throws, the queue becomes B, C. B's
      // result was already stored by IsBack, so the next Poll needs no future for it.
      pending_ = std::move(rest);
      // Must be cleared before the throw, or every later Poll would return at its first line.
      polling_ = false;
      throw std::runtime_error(pending.what);
    }
    // Runs before the callback, so a login callback already sees the new session and nickname, and
    // runs even when the caller gave no callback.
    if (pending.apply) pending.apply(pending.result);
    if (!pending.callback) continue;
    // A failing callback is logged and must not keep the remaining answers from being delivered.
    try {
      pending.callback(pending.result);
    } catch (const std::exception& error) {
      engine::Log::Exception(std::string("backend callback threw: ") + error.what());
    } catch (...) {
      engine::Log::Exception("backend callback threw");
    }
  }
  // After the answers, so a login delivered in this same poll already provides the session needed
  // here.
  DeliverNotifications();
  polling_ = false;
}

// Nothing is fetched without a session or while neither handler is set. Otherwise the events come
// from the transport's stream, or from a blocking request on each Poll when the transport does not
// stream.
void BackendClient::DeliverNotifications() {
  if (session_.empty() || (!onRequestReceived_ && !onRequestAccepted_)) return;
  Json events = Json::array();
  if (transport_.StreamsEvents()) {
    for (auto& event : transport_.TakeNotifications()) events.push_back(std::move(event));
  } else {
    const BackendResult answer = Sync(BackendCall::Notifications, Json::object());
    // A failed fetch is dropped quietly; the next Poll asks again.
    if (!answer.isSuccess) return;
    events = json::Get(answer.body, "events");
    if (!events.is_array()) return;
  }
  for (const auto& event : events) {
    const std::string type = json::GetString(event, "type");
    // The last branch is a temporary, so the whole expression yields a copy whose life the
    // reference extends. A handler can therefore replace the handlers through
    // SetFriendNotificationHandlers without destroying the function that is running.
    const NotificationHandler& handler = type == "friendRequestReceived"   ? onRequestReceived_
                                         : type == "friendRequestAccepted" ? onRequestAccepted_
                                                                           : NotificationHandler();
    // Skips unknown event types as well as known ones whose handler is not set.
    if (!handler) continue;
    try {
      handler();
    } catch (const std::exception& error) {
      engine::Log::Exception(std::string("backend notification handler threw: ") + error.what());
    } catch (...) {
      engine::Log::Exception("backend notification handler threw");
    }
  }
}

// Replaces both handlers together. An empty one switches its kind off, and two empty ones stop the
// fetching altogether.
void BackendClient::SetFriendNotificationHandlers(NotificationHandler onRequestReceived,
                                                  NotificationHandler onRequestAccepted) {
  onRequestReceived_ = std::move(onRequestReceived);
  onRequestAccepted_ = std::move(onRequestAccepted);
}

// Shared by sign-up and both logins. A failed answer, or one without a session, leaves the present
// session and nickname as they were, so a failed login does not log the user out.
void BackendClient::TakeSession(const BackendResult& result) {
  if (!result.isSuccess || result.session.empty()) return;
  session_ = result.session;
  nickname_ = json::GetString(result.body, "nickname");
  // Comes after the assignment, so the transport is given the new session.
  transport_.Listen(session_);
}

void BackendClient::EndSession() {
  session_.clear();
  nickname_.clear();
  // The session is already cleared, so the transport is told that there is none to listen for.
  transport_.Listen(session_);
}

// ---- Session, clock, status, version ----

BackendResult BackendClient::Initialize() {
  BackendResult result = Sync(BackendCall::Initialize, Json::object());
  // Follows the latest attempt: a failed repeat clears the flag that an earlier success had set.
  initialized_ = result.isSuccess;
  return result;
}

BackendResult BackendClient::GetServerTime() { return Sync(BackendCall::ServerTime, Json::object()); }
BackendResult BackendClient::GetServerStatus() { return Sync(BackendCall::ServerStatus, Json::object()); }
BackendResult BackendClient::GetLatestVersion() { return Sync(BackendCall::LatestVersion, Json::object()); }

// ---- Accounts ----

BackendResult BackendClient::CustomSignUp(const std::string& id, const std::string& password) {
  // Blocking, so on success the session is in place before this returns and the next call can use
  // it.
  BackendResult result = Sync(BackendCall::CustomSignUp, {{"id", id}, {"password", password}});
  TakeSession(result);
  return result;
}

void BackendClient::CustomLogin(const std::string& id, const std::string& password, Callback callback) {
  // The session changes when Poll delivers the answer, not here; calls issued in between still
  // carry the old one.
  Async(BackendCall::CustomLogin, {{"id", id}, {"password", password}}, std::move(callback),
        [this](const BackendResult& result) { TakeSession(result); });
}

void BackendClient::FederationLogin(const std::string& token, FederationType type, const std::string& etc,
                                    Callback callback) {
  Async(BackendCall::FederationLogin, {{"token", token}, {"provider", FederationTypeName(type)}, {"etc", etc}},
        std::move(callback), [this](const BackendResult& result) { TakeSession(result); });
}

void BackendClient::Logout(Callback callback) {
  Async(BackendCall::Logout, Json::object(), std::move(callback), [this](const BackendResult& result) {
    // A failed logout keeps the session, so the user can go on or try again.
    if (result.isSuccess) EndSession();
  });
}

BackendResult BackendClient::ChangePassword(const std::string& current, const std::string& password) {
  return Sync(BackendCall::ChangePassword, {{"current", current}, {"password", password}});
}

void BackendClient::GetUserInfo(Callback callback) {
  Async(BackendCall::UserInfo, Json::object(), std::move(callback), [this](const BackendResult& result) {
    // Here the nickname sits inside "row", unlike in a login answer, where it is at the top level.
    if (result.isSuccess) nickname_ = json::GetString(json::Get(result.body, "row"), "nickname");
  });
}

BackendResult BackendClient::CheckNicknameDuplication(const std::string& nickname) {
  return Sync(BackendCall::CheckNickname, {{"nickname", nickname}});
}

BackendResult BackendClient::CreateNickname(const std::string& nickname) {
  BackendResult result = Sync(BackendCall::CreateNickname, {{"nickname", nickname}});
  // Taken from the argument, not from the answer, and only on success, so a refused name never
  // replaces the stored one.
  if (result.isSuccess) nickname_ = nickname;
  return result;
}

BackendResult BackendClient::UpdateNickname(const std::string& nickname) {
  BackendResult result = Sync(BackendCall::UpdateNickname, {{"nickname", nickname}});
  if (result.isSuccess) nickname_ = nickname;
  return result;
}

void BackendClient::UpdateCountryCode(BackendCountry country, Callback callback) {
  Async(BackendCall::UpdateCountry, {{"country", BackendCountryName(country)}}, std::move(callback));
}

void BackendClient::PutDeviceToken(bool activation, Callback callback) {
  // Sends deviceToken_ as it stands at this moment; a token that changes later needs another call.
  Async(BackendCall::PushToken, {{"activation", activation}, {"token", deviceToken_}}, std::move(callback));
}

// ---- Private tables ----

BackendResult BackendClient::GetMyData(const std::string& table, int limit) {
  // Returns the rows directly. Updates still queued by Async are not waited for, so their outcome
  // may not be known yet when this returns.
  return Sync(BackendCall::PrivateRows, {{"table", table}, {"limit", limit}});
}

void BackendClient::GetMyData(const std::string& table, int limit, Callback callback) {
  Async(BackendCall::PrivateRows, {{"table", table}, {"limit", limit}}, std::move(callback));
}

void BackendClient::Insert(const std::string& table, const Json& params, Callback callback) {
  Async(BackendCall::PrivateInsert, {{"table", table}, {"params", params}}, std::move(callback));
}

void BackendClient::Update(const std::string& table, const std::string& inDate, const Json& params, Callback callback) {
  Async(BackendCall::PrivateUpdate, {{"table", table}, {"inDate", inDate}, {"params", params}}, std::move(callback));
}

void BackendClient::InsertIfNone(const std::string& table, const Json& params, Callback callback) {
  // The same request as Insert with a flag added. The condition travels with the write, so no
  // separate read and second round trip lie between them.
  Async(BackendCall::PrivateInsert, {{"table", table}, {"params", params}, {"onlyIfNone", true}}, std::move(callback));
}

void BackendClient::UpdateIf(const std::string& table, const std::string& inDate, const Json& params,
                             const Json& expect, Callback callback) {
  // As with InsertIfNone, the expected values go in the same request as the new ones, leaving the
  // comparison to the receiver.
  Async(BackendCall::PrivateUpdate, {{"table", table}, {"inDate", inDate}, {"params", params}, {"expect", expect}},
        std::move(callback));
}

// ---- Charts, coupons, posts ----

void BackendClient::GetChartList(Callback callback) { Async(BackendCall::ChartList, Json::object(), std::move(callback)); }
void BackendClient::GetChartContents(const std::string& fileId, Callback callback) {
  Async(BackendCall::ChartContents, {{"fileId", fileId}}, std::move(callback));
}

BackendResult BackendClient::UseCoupon(const std::string& code) { return Sync(BackendCall::UseCoupon, {{"code", code}}); }
BackendResult BackendClient::GetCouponList() { return Sync(BackendCall::CouponList, Json::object()); }

void BackendClient::GetPostList(Callback callback) { Async(BackendCall::PostList, Json::object(), std::move(callback)); }
void BackendClient::ReceiveAdminPostItem(const std::string& inDate, Callback callback) {
  Async(BackendCall::ReceivePost, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::ReceiveAdminPostAll(Callback callback) {
  Async(BackendCall::ReceiveAllPosts, Json::object(), std::move(callback));
}

// ---- The public table ----

void BackendClient::GetPublicContents(const std::string& table, const std::string& column, const std::string& value,
                                      int limit, Callback callback) {
  Async(BackendCall::PublicQuery, {{"table", table}, {"column", column}, {"value", value}, {"limit", limit}},
        std::move(callback));
}

void BackendClient::UpdatePublicContents(const std::string& table, const std::string& inDate, const Json& params,
                                         Callback callback) {
  Async(BackendCall::PublicUpdate, {{"table", table}, {"inDate", inDate}, {"params", params}}, std::move(callback));
}

void BackendClient::InsertPublicContents(const std::string& table, const Json& params, Callback callback) {
  Async(BackendCall::PublicInsert, {{"table", table}, {"params", params}}, std::move(callback));
}

void BackendClient::GetRandomUsers(const std::string& table, const std::string& column, int value, int gap, int limit,
                                   Callback callback) {
  Async(BackendCall::RandomUsers,
        {{"table", table}, {"column", column}, {"value", value}, {"gap", gap}, {"limit", limit}}, std::move(callback));
}

void BackendClient::GetPublicContentsByInDate(const std::string& table, const std::string& inDate, Callback callback) {
  Async(BackendCall::PublicRow, {{"table", table}, {"inDate", inDate}}, std::move(callback));
}

// ---- Friends ----

void BackendClient::GetFriendList(Callback callback) { Async(BackendCall::FriendList, Json::object(), std::move(callback)); }
void BackendClient::GetReceivedRequestList(Callback callback) {
  Async(BackendCall::ReceivedRequests, Json::object(), std::move(callback));
}
void BackendClient::GetSentRequestList(Callback callback) {
  Async(BackendCall::SentRequests, Json::object(), std::move(callback));
}
void BackendClient::BreakFriend(const std::string& inDate, Callback callback) {
  Async(BackendCall::BreakFriend, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::RequestFriend(const std::string& inDate, Callback callback) {
  Async(BackendCall::RequestFriend, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::RevokeSentRequest(const std::string& inDate, Callback callback) {
  Async(BackendCall::RevokeRequest, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::AcceptFriend(const std::string& inDate, Callback callback) {
  Async(BackendCall::AcceptFriend, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::RejectFriend(const std::string& inDate, Callback callback) {
  Async(BackendCall::RejectFriend, {{"inDate", inDate}}, std::move(callback));
}

// ---- Messages ----

void BackendClient::GetReceivedMessageList(Callback callback) {
  Async(BackendCall::ReceivedMessages, Json::object(), std::move(callback));
}
void BackendClient::GetSentMessageList(Callback callback) {
  Async(BackendCall::SentMessages, Json::object(), std::move(callback));
}
void BackendClient::SendMessage(const std::string& inDate, const std::string& content, Callback callback) {
  Async(BackendCall::SendMessage, {{"inDate", inDate}, {"content", content}}, std::move(callback));
}
void BackendClient::ReadReceivedMessage(const std::string& inDate, Callback callback) {
  Async(BackendCall::ReadReceivedMessage, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::ReadSentMessage(const std::string& inDate, Callback callback) {
  Async(BackendCall::ReadSentMessage, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::DeleteReceivedMessage(const std::string& inDate, Callback callback) {
  Async(BackendCall::DeleteReceivedMessage, {{"inDate", inDate}}, std::move(callback));
}
void BackendClient::DeleteSentMessage(const std::string& inDate, Callback callback) {
  Async(BackendCall::DeleteSentMessage, {{"inDate", inDate}}, std::move(callback));
}

// ---- Rank tables ----

BackendResult BackendClient::GetRankTableList() { return Sync(BackendCall::RankTables, Json::object()); }
BackendResult BackendClient::GetMyRank(const std::string& uuid, int gap) {
  return Sync(BackendCall::MyRank, {{"uuid", uuid}, {"gap", gap}});
}
BackendResult BackendClient::GetRankList(const std::string& uuid, int count, int offset) {
  return Sync(BackendCall::RankRange, {{"uuid", uuid}, {"count", count}, {"offset", offset}});
}

// ---- Chat ----

bool BackendClient::IsChatConnected() {
  const BackendResult result = Sync(BackendCall::ChatConnected, Json::object());
  // A failed call reads as not connected; the body is looked at only after a success.
  return result.isSuccess && json::GetBool(result.body, "connected");
}

bool BackendClient::IsChatAvailable() {
  const BackendResult result = Sync(BackendCall::ChatEnabled, Json::object());
  // False also when the question itself failed, so callers cannot tell a disabled chat from a lost
  // network.
  return result.isSuccess && json::GetBool(result.body, "enabled");
}

BackendResult BackendClient::GetGroupChannelList(const std::string& group) {
  return Sync(BackendCall::ChatChannels, {{"group", group}});
}

// The complete set of chat settings, sent both on a change and on a join. The filter and its
// character are always present; an empty message is left out, so it never goes out as an empty
// text.
Json BackendClient::ChatOptionsJson() const {
  Json options = {{"filter", chatFilter_}, {"filterCharacter", chatFilterCharacter_}};
  if (!chatTimeoutMessage_.empty()) options["timeoutMessage"] = chatTimeoutMessage_;
  if (!chatFloodMessage_.empty()) options["floodMessage"] = chatFloodMessage_;
  return options;
}

void BackendClient::SendChatOptions() {
  // Without a session the settings just stay in the members, and JoinChannel sends them along
  // later. The result is dropped, so a failed send shows no error, but the values are kept for the
  // next change or join.
  if (!session_.empty()) Sync(BackendCall::ChatOptions, ChatOptionsJson());
}

ChatErrorInfo BackendClient::JoinChannel(int channelType, const std::string& address, int port, const std::string& group,
                                         const std::string& inDate) {
  // Starts from the stored options, so settings made before the login take effect with the join.
  Json args = ChatOptionsJson();
  args.update({{"channelType", channelType}, {"address", address}, {"port", port}, {"group", group}, {"inDate", inDate}});
  const BackendResult result = Sync(BackendCall::ChatJoin, std::move(args));
  if (result.isSuccess) return ChatErrorInfo::Success();
  // The status is text, such as "408", and the error info takes a number, so it passes through a
  // Json value to be converted. The second figure is 0 for every failure here.
  return ChatErrorInfo::Failure(json::ToInt(Json(result.statusCode)), 0, result.message);
}

void BackendClient::SetFilterUse(bool on) {
  // Stored before sending, because SendChatOptions builds its request from the members; the other
  // setters follow the same order.
  chatFilter_ = on;
  SendChatOptions();
}

void BackendClient::SetFilterReplacementChar(char character) {
  // One char is one byte, so the replacement is limited to characters that fit in a single byte.
  chatFilterCharacter_ = std::string(1, character);
  SendChatOptions();
}

void BackendClient::SetTimeoutMessage(const std::string& text) {
  chatTimeoutMessage_ = text;
  SendChatOptions();
}

void BackendClient::SetRepeatedChatBlockMessage(const std::string& text) {
  chatFloodMessage_ = text;
  SendChatOptions();
}

BackendResult BackendClient::LeaveChannel() { return Sync(BackendCall::ChatLeave, Json::object()); }
BackendResult BackendClient::ChatToChannel(const std::string& text) {
  return Sync(BackendCall::ChatSend, {{"message", text}});
}
// The result is dropped: a caller who needs to know the state afterwards can ask IsChatConnected.
void BackendClient::ResetConnection() { Sync(BackendCall::ChatReset, Json::object()); }
BackendResult BackendClient::BlockUser(const std::string& nickname) {
  return Sync(BackendCall::ChatBlock, {{"nickname", nickname}});
}
BackendResult BackendClient::UnblockUser(const std::string& nickname) {
  return Sync(BackendCall::ChatUnblock, {{"nickname", nickname}});
}

// Gathers events from up to two sources and then hands them out: scripted ones first, with or
// without a session, then those of the stream or, when the transport does not stream, of a
// blocking request.
void BackendClient::ChatPoll() {
  std::vector<ChatEvent> events = std::move(scriptedChatEvents_);
  // The events now belong to the local list. Scripted events added while the handler runs start a
  // fresh list and wait for the next ChatPoll.
  scriptedChatEvents_.clear();
  if (!session_.empty() && transport_.StreamsEvents()) {
    for (const auto& event : transport_.TakeChatEvents()) events.push_back(ChatEvent::FromJson(event));
  } else if (!session_.empty()) {
    const BackendResult result = Sync(BackendCall::ChatPoll, Json::object());
    const Json& list = json::Get(result.body, "events");
    // A failed or misshapen answer adds nothing, and the scripted events are still delivered.
    if (result.isSuccess && list.is_array())
      for (const auto& event : list) events.push_back(ChatEvent::FromJson(event));
  }
  // Checked after the fetching, so without a handler the events are still taken and then dropped.
  // A handler set later sees only what arrives from then on.
  if (!chatHandler_) return;
  for (const auto& event : events) {
    // One event whose handler throws is logged, and the events after it are still delivered.
    try {
      chatHandler_(event);
    } catch (const std::exception& error) {
      engine::Log::Exception(std::string("chat handler threw: ") + error.what());
    } catch (...) {
      engine::Log::Exception("chat handler threw");
    }
  }
}

}  // namespace sdk
