#pragma once
// The backend service: accounts and sessions, private tables, the public table, charts, coupons,
// admin posts, friends, messages, rank tables, chat, server time, status and version, all kept in
// one SQLite database. It is the authority: a session reads and writes only its own rows.
// Every request goes through Handle(); the operator methods below are for the operator tool,
// the seed loader and tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/backend/BackendChatHub.h"
#include "sdk/backend/BackendStorage.h"
#include "sdk/backend/BackendRequest.h"
#include "sdk/backend/BackendResult.h"
#include "sdk/backend/BackendTime.h"
#include "sdk/backend/PasswordHasher.h"

namespace sdk {

struct BackendServiceOptions {
  std::string databasePath;          // a SQLite file (empty: in memory) or a postgresql:// URI
  int passwordIterations = 120000;   // PBKDF2 rounds for new passwords
};

class BackendService {
 public:
  static constexpr std::size_t MaxValueBytes = 1 << 20;  // one row's values; more is "413"
  static constexpr int MaxNicknameLength = 20;            // code points
  static constexpr int DefaultMaxFriends = 50;
  static constexpr int DefaultMaxMessages = 100;
  static constexpr int MaxMessageLength = 300;  // code points
  // A served session no request has used for this long has ended.
  static constexpr std::int64_t SessionIdleMs = 24LL * 60 * 60 * 1000;

  // Answers the provider account id for a sign-in token the sign-in stand-in issued, or nothing.
  using TokenVerifier = std::function<std::optional<std::string>(const std::string& provider, const std::string& token)>;

  explicit BackendService(BackendServiceOptions options = {});
  ~BackendService();
  BackendService(const BackendService&) = delete;
  BackendService& operator=(const BackendService&) = delete;

  bool IsOpen() const { return database_.IsOpen(); }
  const char* EngineName() const { return database_.EngineName(); }
  BackendResult Handle(const BackendRequest& request);
  // What an event stream brings: the session's queued chat events and friend notifications, taken
  // under one lock, {"chat": [...], "notifications": [...]}; "401" without a session.
  BackendResult TakeEvents(const std::string& token);

  BackendTime& Clock() { return clock_; }
  void SetTokenVerifier(TokenVerifier verifier);
  // Sessions end after this long without a request (on the service's clock); 0, the default for a
  // service inside the game's process, keeps them until a logout.
  void SetSessionIdleLimit(std::int64_t ms);
  // Called with the session token whenever a chat event or a friend notification is queued for it,
  // with the service's lock held: it must only wake whoever waits, never call back into the service.
  using EventListener = std::function<void(const std::string& token)>;
  void SetEventListener(EventListener listener);

  // Operator side.
  BackendResult AddCoupon(const std::string& code, const std::string& title, const std::string& itemCode, int itemsCount,
                          std::optional<int> uses);
  engine::Json ListCoupons();
  // An empty target sends to every account.
  BackendResult SendPost(const std::string& target, const std::string& title, const std::string& content,
                         const std::string& itemCode, int itemCount, std::int64_t expirationMs);
  // Rows are objects of plain values; each is stored as a typed string.
  BackendResult LoadChart(const std::string& name, const engine::Json& rows);
  // A neighbour for players to visit: an account with that nickname and last login (ISO 8601) and
  // its one "PublicUserInfo" row of plain values, whose "userindate" becomes the new account.
  BackendResult AddNeighbour(const std::string& nickname, const std::string& lastLogin, const engine::Json& row);
  BackendResult SetServerStatus(int status);
  BackendResult SetLatestVersion(const std::string& version);
  BackendResult SetLimit(const std::string& name, int value);  // "maxFriends", "maxMessages"
  BackendResult SetChatEnabled(bool enabled);
  engine::Json ListAccounts();
  // Every private and public row of one account, plain values.
  engine::Json PlayerRows(const std::string& account);
  BackendResult AddRankTable(const std::string& title);  // the uuid in the body
  BackendResult SetRankScore(const std::string& tableUuid, const std::string& account, std::int64_t score);
  // Chat channels and operator notices (an empty group broadcasts to every channel).
  BackendResult AddChatChannel(const std::string& group, const std::string& alias, const std::string& address, int port,
                               int usersElsewhere);
  // How many of a channel's users are on other servers (a channel's load as the game sees it).
  BackendResult SetChatChannelUsers(const std::string& alias, int usersElsewhere);
  void ChatBroadcast(const std::string& group, const std::string& text);
  void ChatNotify(const std::string& subject, const std::string& text);
  void SetChatFilterWords(std::vector<std::string> words);
  // True when the service holds no content yet (no chart, coupon or post).
  bool IsEmpty();
  // Runs `work` (operator calls) under the lock the schema is made under, so servers starting
  // together on one database do it once; "503" when the database does not answer.
  BackendResult UnderSchemaLock(const std::function<BackendResult()>& work);

 private:
  struct Context {
    const engine::Json& args;
    const std::string& token;
    std::string account;  // empty without a session
    // What is left of the answer once the service's lock is let go: rows built from values the
    // handler copied out, so the requests waiting for the lock do not wait on that work too.
    std::function<void(BackendResult&)> finish;
  };
  using Handler = BackendResult (BackendService::*)(Context&);
  static const std::map<std::string, Handler>& Handlers();

  // One run of a request's handler, its session checked first.
  BackendResult Attempt(const BackendRequest& request, Handler handler, bool open,
                        std::function<void(BackendResult&)>& finish);
  // The request under its lease (the lock or a connection); `finish` is set to what is left to do.
  BackendResult HandleLeased(const BackendRequest& request, std::function<void(BackendResult&)>& finish);
  void CreateSchema();
  std::string NewId();
  std::string Setting(const std::string& key, const std::string& fallback);
  void PutSetting(const std::string& key, const std::string& value);
  int Limit(const char* name, int fallback);
  std::string StartSession(const std::string& account);
  // The session's account (empty when unknown or ended), its last use now.
  std::string AccountOf(const std::string& token);
  // Runs `work` (a password hash) with the service's lock let go, so one login does not stall
  // everyone; the caller holds the lock once and keeps no statement open across it.
  template <typename Work>
  auto Unlocked(Work&& work);
  std::string NicknameOf(const std::string& account);
  bool AccountExists(const std::string& account);
  void Notify(const std::string& account, engine::Json note);
  // Wakes this process's event streams of an account's sessions, or of one session by its hash.
  void Wake(const std::string& accountOrHash);
  engine::Json TakeNotifications(const std::string& account);

  BackendResult SignUp(Context&);
  BackendResult Login(Context&);
  BackendResult FederationLogin(Context&);
  BackendResult Logout(Context&);
  BackendResult ChangePassword(Context&);
  BackendResult UserInfo(Context&);
  BackendResult CheckNickname(Context&);
  BackendResult CreateNickname(Context&);
  BackendResult UpdateNickname(Context&);
  BackendResult WriteNickname(Context&, bool onlyWhenUnset);
  BackendResult UpdateCountry(Context&);
  BackendResult PushToken(Context&);
  BackendResult Initialize(Context&);
  BackendResult ServerTime(Context&);
  BackendResult ServerStatus(Context&);
  BackendResult LatestVersion(Context&);
  BackendResult PrivateRows(Context&);
  BackendResult PrivateInsert(Context&);
  BackendResult PrivateUpdate(Context&);
  BackendResult ChartList(Context&);
  BackendResult ChartContents(Context&);
  BackendResult UseCoupon(Context&);
  BackendResult CouponList(Context&);
  BackendResult PostList(Context&);
  BackendResult ReceivePost(Context&);
  BackendResult ReceiveAllPosts(Context&);
  BackendResult PublicQuery(Context&);
  BackendResult PublicUpdate(Context&);
  BackendResult PublicInsert(Context&);
  BackendResult RandomUsers(Context&);
  BackendResult PublicRow(Context&);
  BackendResult FriendList(Context&);
  BackendResult ReceivedRequests(Context&);
  BackendResult SentRequests(Context&);
  BackendResult FriendRows(const char* sql, const std::string& account);
  BackendResult BreakFriend(Context&);
  BackendResult RequestFriend(Context&);
  BackendResult RevokeRequest(Context&);
  BackendResult AcceptFriend(Context&);
  BackendResult RejectFriend(Context&);
  BackendResult Notifications(Context&);
  BackendResult ReceivedMessages(Context&);
  BackendResult SentMessages(Context&);
  BackendResult MessageRows(const char* sql, const std::string& account);
  BackendResult SendMessage(Context&);
  BackendResult ReadReceivedMessage(Context&);
  BackendResult ReadSentMessage(Context&);
  BackendResult DeleteReceivedMessage(Context&);
  BackendResult DeleteSentMessage(Context&);
  BackendResult DeleteMessage(Context&, bool received);
  BackendResult RankTables(Context&);
  BackendResult MyRank(Context&);
  BackendResult RankRange(Context&);
  BackendResult ChatConnected(Context&);
  BackendResult ChatEnabled(Context&);
  BackendResult ChatChannels(Context&);
  BackendResult ChatJoin(Context&);
  BackendResult ChatOptions(Context&);
  BackendResult ChatLeave(Context&);
  BackendResult ChatSend(Context&);
  BackendResult ChatPoll(Context&);
  BackendResult ChatReset(Context&);
  BackendResult ChatBlock(Context&);
  BackendResult ChatUnblock(Context&);

  BackendServiceOptions options_;
  std::unique_ptr<BackendStorage> storage_;  // the main connection: schema, operator calls, events
  BackendStorageSwitch switch_;               // requests reach their leased connection through it
  BackendStorage& database_;                  // switch_
  BackendTime clock_;
  PasswordHasher hasher_;
  BackendChatHub chat_;
  TokenVerifier verifier_;
  // The tokens this process has seen, by their hash, so a notification can wake their event
  // streams; the sessions themselves are in the database, shared by every process.
  struct LiveToken {
    std::string token;
    std::string account;
  };
  std::map<std::string, LiveToken> liveTokens_;
  std::mutex tokensMutex_;  // liveTokens_, which event wake-ups read from other threads
  // Connections for requests, one per request in flight (up to a limit): requests run side by
  // side, each in its own transactions. SQLite has none; its requests take turns on the main one.
  class Lease;
  std::unique_ptr<BackendStorage> TakeConnection();
  void GiveBack(std::unique_ptr<BackendStorage> connection);
  std::vector<std::unique_ptr<BackendStorage>> spareConnections_;
  int openConnections_ = 0;
  bool pooled_ = false;
  std::mutex poolMutex_;
  EventListener eventListener_;
  std::int64_t sessionIdleLimitMs_ = 0;
  std::recursive_mutex mutex_;
};

}  // namespace sdk
