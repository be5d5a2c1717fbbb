#pragma once
// The game's client of the backend service: one method per call the game makes.
// Synchronous calls return their result at once. Asynchronous calls take a callback that runs
// only inside Poll() (called by the game on every fixed step), in completion order; an answer
// completes at the next Poll() unless a script says otherwise. A callback that throws is logged
// and the rest still run. Chat events are delivered by ChatPoll() to the chat handler.
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "sdk/backend/BackendResult.h"
#include "sdk/backend/BackendTransport.h"
#include "sdk/backend/ChatEvent.h"
#include "sdk/common/CallScript.h"

namespace sdk {

enum class FederationType { Google, Facebook, Apple };
enum class BackendCountry { SouthKorea, China, UnitedStates };

const char* FederationTypeName(FederationType type);
const char* BackendCountryName(BackendCountry country);

class BackendClient {
 public:
  using Callback = std::function<void(const BackendResult&)>;
  using NotificationHandler = std::function<void()>;
  using ChatHandler = std::function<void(const ChatEvent&)>;

  struct Options {
    std::string appSignatureHash;  // from the app's settings; logged at start-up
  };

  explicit BackendClient(BackendTransport& transport) : BackendClient(transport, Options{}) {}
  BackendClient(BackendTransport& transport, Options options);

  // Scripted outcomes per call name (BackendCall); nothing scripted answers for real. A blocking
  // call answers a Late script at once, times out ("408") on Never and raises on Throw.
  CallScript& Script() { return script_; }
  // Answers that wait for a Poll().
  std::size_t PendingCount() const { return pending_.size(); }

  // Session.
  BackendResult Initialize();
  bool IsInitialized() const { return initialized_; }
  // Runs the callbacks of completed requests, then the friend notifications. A scripted Throw
  // leaves this with std::runtime_error; the answers after it wait for the next Poll().
  void Poll();
  const std::string& GetAppSignatureHash() const { return options_.appSignatureHash; }

  // Clock, status, version.
  BackendResult GetServerTime();    // {"utcTime": ISO 8601 UTC}
  BackendResult GetServerStatus();  // {"serverStatus": 0 online, 1 offline, 2 maintenance}
  BackendResult GetLatestVersion(); // {"version": "1.5"}

  // Accounts and nicknames.
  BackendResult CustomSignUp(const std::string& id, const std::string& password);
  void CustomLogin(const std::string& id, const std::string& password, Callback callback);
  void FederationLogin(const std::string& token, FederationType type, const std::string& etc, Callback callback);
  void Logout(Callback callback);
  // The session's own custom-account password; "401" when `current` is not it.
  BackendResult ChangePassword(const std::string& current, const std::string& password);
  bool IsLoggedIn() const { return !session_.empty(); }
  void GetUserInfo(Callback callback);  // {"row": {"nickname", "inDate", "subscriptionType", ...}}
  BackendResult CheckNicknameDuplication(const std::string& nickname);  // "204" when free
  BackendResult CreateNickname(const std::string& nickname);
  BackendResult UpdateNickname(const std::string& nickname);  // "400" bad, "409" taken
  const std::string& GetNickname() const { return nickname_; }
  void UpdateCountryCode(BackendCountry country, Callback callback);
  void SetDeviceToken(std::string token) { deviceToken_ = std::move(token); }
  void PutDeviceToken(bool activation, Callback callback);

  // Private tables (User, Pet, Dictionary, Stage, Skin, Score): own rows newest first.
  BackendResult GetMyData(const std::string& table, int limit);
  void GetMyData(const std::string& table, int limit, Callback callback);
  void Insert(const std::string& table, const engine::Json& params, Callback callback);  // result.inDate
  void Update(const std::string& table, const std::string& inDate, const engine::Json& params, Callback callback);
  // Conditional writes: the insert is refused ("409") while the player has a row in the table; the
  // update is refused ("412") unless every column of `expect` still holds that value.
  void InsertIfNone(const std::string& table, const engine::Json& params, Callback callback);
  void UpdateIf(const std::string& table, const std::string& inDate, const engine::Json& params,
                const engine::Json& expect, Callback callback);

  // Charts.
  void GetChartList(Callback callback);
  void GetChartContents(const std::string& fileId, Callback callback);

  // Coupons.
  BackendResult UseCoupon(const std::string& code);
  BackendResult GetCouponList();

  // Admin posts.
  void GetPostList(Callback callback);  // {"fromAdmin": [...]}
  void ReceiveAdminPostItem(const std::string& inDate, Callback callback);
  void ReceiveAdminPostAll(Callback callback);

  // The public table.
  void GetPublicContents(const std::string& table, const std::string& column, const std::string& value, int limit,
                         Callback callback);
  void UpdatePublicContents(const std::string& table, const std::string& inDate, const engine::Json& params,
                            Callback callback);
  void InsertPublicContents(const std::string& table, const engine::Json& params, Callback callback);
  // Plain values: {"rows": [{"inDate", "nickname", "lastLogin", "table": {...}}]}, never the asker.
  void GetRandomUsers(const std::string& table, const std::string& column, int value, int gap, int limit,
                      Callback callback);
  void GetPublicContentsByInDate(const std::string& table, const std::string& inDate, Callback callback);

  // Friends.
  void GetFriendList(Callback callback);
  void GetReceivedRequestList(Callback callback);
  void GetSentRequestList(Callback callback);
  void BreakFriend(const std::string& inDate, Callback callback);
  void RequestFriend(const std::string& inDate, Callback callback);  // "412" full, "409" asked already
  void RevokeSentRequest(const std::string& inDate, Callback callback);
  void AcceptFriend(const std::string& inDate, Callback callback);  // "412" full
  void RejectFriend(const std::string& inDate, Callback callback);
  // Run inside Poll() when another player asks this one, or accepts this one's request.
  void SetFriendNotificationHandlers(NotificationHandler onRequestReceived, NotificationHandler onRequestAccepted);

  // Messages.
  void GetReceivedMessageList(Callback callback);
  void GetSentMessageList(Callback callback);
  void SendMessage(const std::string& inDate, const std::string& content, Callback callback);  // "405", "412"
  void ReadReceivedMessage(const std::string& inDate, Callback callback);
  void ReadSentMessage(const std::string& inDate, Callback callback);
  void DeleteReceivedMessage(const std::string& inDate, Callback callback);
  void DeleteSentMessage(const std::string& inDate, Callback callback);

  // Rank tables.
  BackendResult GetRankTableList();
  BackendResult GetMyRank(const std::string& uuid, int gap);  // "404" nothing
  BackendResult GetRankList(const std::string& uuid, int count, int offset);

  // Chat. The options are kept here and sent with the join.
  bool IsChatConnected();  // an error counts as false
  bool IsChatAvailable();
  BackendResult GetGroupChannelList(const std::string& group);
  // A scripted Throw raises std::runtime_error, as the real join may.
  ChatErrorInfo JoinChannel(int channelType, const std::string& address, int port, const std::string& group,
                            const std::string& inDate);
  void SetFilterUse(bool on);
  void SetFilterReplacementChar(char character);
  void SetTimeoutMessage(const std::string& text);
  void SetRepeatedChatBlockMessage(const std::string& text);
  BackendResult LeaveChannel();
  BackendResult ChatToChannel(const std::string& text);  // a scripted Throw raises
  void ChatPoll();
  void ResetConnection();
  BackendResult BlockUser(const std::string& nickname);
  BackendResult UnblockUser(const std::string& nickname);  // failure: not in the list
  void SetChatHandler(ChatHandler handler) { chatHandler_ = std::move(handler); }
  // Queues an event for the next ChatPoll(), as if the service had sent it.
  void ScriptChatEvent(ChatEvent event) { scriptedChatEvents_.push_back(std::move(event)); }

 private:
  struct Pending {
    std::uint64_t due;
    BackendResult result;
    std::future<BackendResult> answer;  // still on its way when valid
    Callback callback;
    std::function<void(const BackendResult&)> apply;  // client bookkeeping before the callback
    bool throws = false;
    std::string what;
  };

  BackendResult Send(const char* call, engine::Json args);
  std::future<BackendResult> SendAsync(const char* call, engine::Json args);
  // True once the answer is here (taken into `result`).
  static bool IsBack(Pending& pending);
  BackendResult Sync(const char* call, engine::Json args);
  static BackendResult ScriptedAnswer(const std::string& body);
  void Async(const char* call, engine::Json args, Callback callback,
             std::function<void(const BackendResult&)> apply = {});
  void TakeSession(const BackendResult& result);
  void EndSession();
  void DeliverNotifications();
  engine::Json ChatOptionsJson() const;
  void SendChatOptions();

  BackendTransport& transport_;
  Options options_;
  CallScript script_;
  bool initialized_ = false;
  std::string session_;
  std::string nickname_;
  std::string deviceToken_;
  std::vector<Pending> pending_;
  std::uint64_t polls_ = 0;
  bool polling_ = false;
  NotificationHandler onRequestReceived_;
  NotificationHandler onRequestAccepted_;
  ChatHandler chatHandler_;
  std::vector<ChatEvent> scriptedChatEvents_;
  bool chatFilter_ = false;
  std::string chatFilterCharacter_ = "*";
  std::string chatTimeoutMessage_;
  std::string chatFloodMessage_;
};

}  // namespace sdk
