#pragma once
// The game's one client of the backend service, on its own persistent object.
//
// It starts the backend session in the loading scene (`Initialize`), polls the client on every
// fixed step (asynchronous answers arrive only there) and then acts on the one pending result that
// the session answers leave behind, corrects the clock to the server's (`DateTimeNow`), and gates an
// outdated app. Debug lines begin "BackendManager : " and are written only while `ShowLog` is on.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/BackendFriendRequestType.h"
#include "backend/BackendMessageInformation.h"
#include "backend/BackendMessageRequestType.h"
#include "backend/BackendUserInformation.h"
#include "backend/ChartVariableType.h"
#include "backend/LevelDesignInfo.h"
#include "backend/MailInformation.h"
#include "backend/RankInformation.h"
#include "backend/RankReward.h"
#include "engine/Event.h"
#include "platform/KeyboardConfirmFailType.h"
#include "profile/RewardType.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendResult.h"
#include "shop/LiveOpsData.h"

namespace engine {
class GameObject;
}
namespace sdk {
enum class SocialLoginResult;
}

class BackendManager : public engine::Component {
 public:
  enum class CallState { Wait = 0, CustomLogin = 1, SocialLogin = 2, LogOut = 3, SaveData = 4 };
  enum class LoginState { None = 0, Custom = 1, Social = 2 };
  enum class LoginType { Manual = 0, Auto = 1 };
  enum class LoginResult { Success = 0, Fail = 1, Cancel = 2 };
  enum class NicknameChangeResult { Duplicate = 0, Success = 1, Fail = 2 };

  // Random nicknames tried per social login before the account is left without one.
  static constexpr int MaxNicknameAttempts = 5;
  // The server tables whose row ids a social logout forgets.
  static constexpr const char* ServerTables[] = {"User", "Pet", "Dictionary", "Stage", "Skin", "Score"};

  static constexpr std::string_view LogPrefix = "BackendManager : ";

  // The cached manager, else the one in the loaded scenes, else null; never creates one.
  static BackendManager* Instance();

  // "Now" for every timer, cooldown and once-a-day rule: the device clock corrected by the
  // measured gap to the server while a manager exists, else the device clock itself.
  static engine::DateTime DateTimeNow();

  // Server-tunable constants; for now every lookup answers the compiled default.
  static int GetVariable(ChartVariableType type, std::string_view code, int defaultValue);
  static int GetVariable(ChartVariableType type, std::string_view itemType, std::string_view code, int defaultValue);

  // Stage data the server may send in place of the shipped stage files. Nothing fills the list yet,
  // so the lookups answer "" or nothing and the shipped files are read.
  std::vector<LevelDesignInfo> levelDesignInfos;
  // The first row of that name: its level-design part, its tool part, or both; "" or nothing when
  // no row has the name.
  std::string GetLevelDesign(std::string_view name) const;
  std::string GetUpgradeInfo(std::string_view name) const;
  std::optional<std::array<std::string, 2>> GetFullSheetInfo(std::string_view name) const;

  // Whether the device reports any network reachability; otherwise a debug line and false.
  static bool IsConnectedInternet();

  // A social account holds the session (set by the social logins).
  static inline bool IsLoggedIn = false;
  // A social login is remembered for the start-up: the social network, the games service's
  // auto-login flag or an authorised OS-account credential.
  static bool IsAutoLogin();
  // A social sign-in of this run holds: the social network, the games service or the OS account.
  static bool IsSocialLoggedIn();

  engine::GameObject* Go_Block = nullptr;
  bool DeveloperMode = true;
  // Developer builds log by default; release builds stay quiet unless the scene turns it on.
  bool ShowLog = DefaultShowLog();
  bool IsNotConnectMode = false;
  // Device local now minus server now, in whole seconds; 0 until measured.
  int TimeGap = 0;
  std::function<void()> InitCompleteCallback;

  // The pending-result slot, filled by the session answers and handled right after the poll.
  sdk::BackendResult pendingResult;
  CallState callType = CallState::Wait;
  LoginState loginState = LoginState::None;
  LoginType loginType = LoginType::Manual;
  // The token and provider of the social login in progress or last tried; the token is never logged.
  std::string tokenString;
  sdk::FederationType federationType = sdk::FederationType::Google;
  std::function<void(LoginResult)> LoginProcessListener;
  std::function<void()> LogoutProcessListener;

  // The start-up entry: clock, version gate, then the start-up login. `completeCallback` runs once
  // the session is settled (at once when offline), never when the version gate stops the app.
  void Initialize(std::function<void()> completeCallback);
  // The client has been started (only then is it polled).
  bool IsClientStarted() const;

  void DebugLog(std::string_view message) const;
  // Shows or hides the input block, placed just behind the main camera's plane when shown.
  void SetBlock(bool block);

  void CheckTimeGap();
  // Server time plus 9 hours, fetched on every read; the device clock when the client is not started.
  engine::DateTime DateKST();
  // Tells the caller, before returning, whether the server reports itself online.
  void CheckServer(const std::function<void(bool)>& callback);
  bool IsNeedToForceUpdate();
  // Major then minor; false when either text does not read as at least major.minor.
  static bool IsServerVersionNewer(std::string_view serverVersion, std::string_view appVersion);

  // The start-up's login: a remembered social login (the social network first, then the games
  // service, then the OS account), else the device account.
  void StartUpLogin();
  // The silent device-account sign-up and login. Its password is the device id sealed by
  // `Encryptor`; an account made with the earlier password form is moved to it on the way.
  void CustomLogin();
  // An empty token falls back to the device account.
  void AutoFederationLogin(const std::string& token, sdk::FederationType provider);
  // The player's social logins (nothing at all offline; a closed server unblocks without a report).
  void GPGSLogin(std::function<void(LoginResult)> callback);
  void AppleLogin(std::function<void(LoginResult)> callback);
  void FacebookLogin(std::function<void(LoginResult)> callback);
  void OnGPGSLogin(bool success);
  void OnAppleLogin(bool success);
  void OnFacebookLogin(sdk::SocialLoginResult result);
  // The federated login with `tokenString`; the device account is logged out first.
  void SocialLoginStart();
  // A social account's nickname (drawn when it has none) and country.
  void SetUserDefaultInformation();
  void SetPushToken(bool activation);
  // Uploads, logs the social account out, forgets the row ids, signs the platform out and logs the
  // device account back in. Nothing offline or without a social login.
  void FederationLogOut(std::function<void()> callback);
  std::string GetNickName();
  // Success only when the server took the name; "409" Duplicate; any other failure Fail.
  void ChangeNickName(const std::string& name, std::function<void(NicknameChangeResult)> callback);

  // ---- Public profile ----
  static constexpr const char* PublicTable = "PublicUserInfo";
  static constexpr int RandomUserRefillLimit = 50;
  // Publishes the own row: updates the account's row, inserts one when there is none ("404" or no
  // row); nothing offline, on other failures, for a device-only account or without a nickname.
  void SetMyInformation();
  // Up to `count` random profiles (never the own nickname), served from the pool and refilled when
  // it is short. The callback runs exactly once: an empty list without a platform login, offline
  // or when a refill fails or brings nobody.
  void GetRandomUserInformation(int count, std::function<void(std::vector<BackendUserInformation>)> callback);
  // One profile by row id, or nothing.
  void GetTargetUserInformation(const std::string& target_userIndate,
                                std::function<void(std::optional<BackendUserInformation>)> callback);
  // Random profiles fetched earlier and not handed out yet; kept for the process.
  static inline std::deque<BackendUserInformation> RandomUserPoolQueue;
  // ---- Cloud save ----
  // The five server tables, in upload order, each holding the text of one local key ("User1" to
  // "User5"); "Score" has a row id too, refreshed and cleared with them and otherwise unread.
  static constexpr const char* SaveTables[] = {"User", "Pet", "Dictionary", "Stage", "Skin"};
  static constexpr int SaveTableCount = 5;
  static constexpr int IndateTableCount = 6;

  enum class SaveOutcome {
    Written = 0,      // all five tables hold this upload's texts
    ServerAhead = 1,  // nothing written: the server's highest stage is past the device's
    Failed = 2,       // a read or a write failed, was refused or never answered (see failedTables)
    Changed = 3,      // an overwrite found the server copy no longer the one the player saw
    Offline = 4,      // a merged follow-up found the network or the social login gone
  };
  struct SaveReport {
    SaveOutcome outcome = SaveOutcome::Failed;
    // The tables (or "Stage check", "indate") that failed, in order.
    std::vector<std::string> failedTables;
  };
  using SaveEndCallback = std::function<void(const SaveReport&)>;
  struct SaveTexts {
    std::array<std::string, SaveTableCount> texts;
  };

  // Fixed steps an upload or download step waits for its answer before it counts as lost.
  int CloudAnswerTimeoutSteps = 500;

  // Uploads the current save (texts read now, or when a merged follow-up starts). Nothing and
  // false while offline or without a social login. One upload runs at a time: a call while one
  // runs joins the one follow-up upload of the newest texts; every end callback runs once.
  bool SaveData(std::function<void()> endCallback = nullptr);
  bool SaveData(SaveEndCallback endCallback);
  bool SaveData(const std::string& userData, const std::string& petData, const std::string& dictionaryData,
                const std::string& stageData, const std::string& skinData, SaveEndCallback endCallback = nullptr);
  // The data choice's Overwrite: the device's save replaces the server copy even when that is
  // ahead, but only the copy the player was shown (its "User" and "Stage" texts); otherwise Changed.
  bool SaveDataOverwrite(const std::string& shownUserData, const std::string& shownStageData,
                         SaveEndCallback endCallback = nullptr);
  // An upload is running.
  bool IsSaving() const { return upload_ != nullptr; }
  // Whether the server's stage is ahead of the stored "User4"; nothing when its read failed.
  void IsNecesssaryDataLoadAsync(std::function<void(std::optional<bool>)> callback);
  // The same test made synchronously; a failed read answers false (nothing is loaded).
  bool IsNecessaryDataLoad();
  // The highest "i" of the "list" of a stage text; 0 for anything else.
  static int GetLastStageIndex(const std::string& stageData);
  // Reads the row ids of the five tables and "Score" into "{0}_indate"; the callback learns whether
  // every read succeeded.
  void SetDataIndates(std::function<void(bool)> callback);
  void InitDataSavedIndates();
  // Downloads the five tables into "User1" to "User5" (a table that failed, has no row, or a
  // profile that does not decode keeps the device's text); unless `onlyStringDataLoad`, reloads
  // the whole game state behind the input block. Nothing and false while offline or signed out.
  bool LoadData(bool onlyStringDataLoad, std::function<void()> callback);
  // Removes the legacy mission member, whose raw JSON value makes the profile unreadable.
  static std::string ValidationUserData(const std::string& default_json);
  static std::string IndateKey(std::string_view table) { return std::string(table) + "_indate"; }

  // The table of the pending insert and the running upload's next step.
  std::string saveDataIndateKey;
  std::function<void()> DoNextSequenceCallback;

  // Reads the server's "User" and "Stage" rows and opens the first-login popup with them; false
  // (and no popup) when a read failed.
  bool OpenLoginSuccess();
  // ---- Charts ----
  // Gets the chart's "rows" array, or null (offline, not started, refused, no chart of that exact
  // name, or an answer that does not read); the callback runs exactly once, at once when offline.
  using ChartCallback = std::function<void(const engine::Json&)>;
  void GetChart(const std::string& chartName, ChartCallback loadedDataCallback);
  // The live-ops event from the first row of "LiveOpsEvent" (read by LiveOpsData::ReadChart), then
  // the player's progress brought up to it and the lobby's button refreshed. A null answer or a row
  // that does not read changes nothing; no row keeps the event that was there.
  void DownloadLiveOpsData();
  std::optional<LiveOpsData> liveOpsData;

  // ---- Coupons ----
  // Redeems a code (a blocking exchange) and reports once: None when done or when there was
  // nothing to send, InvalidCoupon for a code the service does not know or a reward it cannot
  // name. Offline or on any other refusal it reports nothing, so the player keeps the typed code.
  void UseCoupon(const std::string& code, std::function<void(KeyboardConfirmFailType)> callback);
  // The reward codes of coupons and admin mail, exact and case-sensitive; anything else is gold.
  static RewardType CodeToRewardType(std::string_view code);
  // The whole text read as a decimal integer; 0 when it is not one (amounts in coupon titles and
  // mail counts).
  static int DecimalOrZero(std::string_view text);
  // Credits one coupon reward (saved with the cloud copy) and shows it.
  void CouponPayment(RewardType type, int count);

  // ---- Admin mail ----
  // The downloaded mails in the service's order.
  std::vector<MailInformation> MailList;
  // Fired at the end of every download attempt.
  engine::Event<> MailDownloadCompleteCallback;
  // The mails the last successful receive delivered, as the service reported them; they are
  // credited and saved before the receive's callback runs, which only shows them.
  std::vector<MailInformation> ReceivedMailList;
  void DownloadMails();
  // The mail with that id when exactly one has it, else null.
  MailInformation* GetTargetMail(const std::string& indate);
  void ReceiveMail(const std::string& mail_indate, std::function<void(bool)> callback);
  void ReceiveAllMail(std::function<void(bool)> callback);
  void RemoveMailList(const MailInformation& info);
  void RemoveAllMail();
  // Credits delivered mail: each pet at once (walking in when the house is loaded), the rest
  // through the reward sink; then saves.
  static void CreditMails(const std::vector<MailInformation>& mails);

  // ---- Friends, messages and rank reads ----
  using FriendCallback = std::function<void(BackendFriendRequestType)>;
  using MessageCallback = std::function<void(BackendMessageRequestType)>;
  using UserList = std::vector<BackendUserInformation>;
  using MessageList = std::vector<BackendMessageInformation>;
  using RankMap = std::map<std::int64_t, RankInformation>;

  // One message delete waiting for the one before it.
  struct BackendMessageQueue {
    bool IsReceiveList = true;
    std::string msg_indate;
    MessageCallback callback;
  };

  const UserList& MyFriendList() const { return myFriendList_; }
  const UserList& ReceiveFriendRequestList() const { return receiveFriendRequestList_; }
  const UserList& SendFriendRequestList() const { return sendFriendRequestList_; }
  const MessageList& ReceiveMessageList() const { return receiveMessageList_; }
  const MessageList& SendMessageList() const { return sendMessageList_; }
  bool IsSetEventHandler = false;
  bool IsMessageProcessing = false;
  std::deque<BackendMessageQueue> msg_queue;
  RankMap RankInfo;

  // Registers, once, for the service's notices of a received and an accepted friend request.
  void SetFriendEventHandler();
  void OnReceivedFriendRequest();
  void OnAcceptedFriendRequest();
  // Each list asked for is replaced by a successful answer (rows without a nickname skipped); a
  // failed answer leaves it as it was.
  void DownloadFriendList(bool DownloadMyFriendList, bool DownloadReceiveList, bool DownloadSendList);
  static void AddFriendList(const std::string& target_userIndate, const std::string& target_usernickname,
                            const std::string& target_clearedQuest, const std::string& target_pets,
                            const std::string& target_furnitureSkin, engine::DateTime target_updatedAt, UserList& list);
  static void AddFriendList(const BackendUserInformation& targetInformation, UserList& list);
  static void DeleteFriendList(const std::string& target_userIndate, UserList& list);
  // False when the friend list lacks the account or could not be read.
  void ConfirmMyFriend(const std::string& target_userIndate, std::function<void(bool)> callback);
  void DeleteMyFriend(const std::string& target_userIndate, std::function<void(bool)> callback);
  void RequestFriend(const BackendUserInformation& targetInfo, FriendCallback callback);
  void RevokeRequestFriend(const std::string& target_userIndate, FriendCallback callback);
  void AcceptFriend(const BackendUserInformation& targetInfo, FriendCallback callback);
  void RejectFriend(const std::string& target_userIndate, FriendCallback callback);

  void DownloadMessageList(bool DownloadReceiveList, bool DownloadSendList);
  static void AddMessageList(const std::string& msg_indate, const std::string& senderer_indate,
                             const std::string& senderer_nickname, const std::string& contents, bool isRead,
                             MessageList& list);
  static void DeleteMessageList(const std::string& msg_indate, MessageList& list);
  // Checks the friendship first: an account the friend list lacks is dropped from MyFriendList and
  // nothing is sent; a friend list that cannot be read reports Fail and drops no one.
  void SendMessageForFriend(const std::string& target_userIndate, const std::string& contents,
                            MessageCallback callback);
  void ReadReceiveMessage(const std::string& msg_indate, MessageCallback callback);
  void ReadSendMessage(const std::string& msg_indate, MessageCallback callback);
  // One delete at a time: a delete asked for while one runs waits in msg_queue.
  void DeleteReceiveMessage(const std::string& msg_indate, MessageCallback callback);
  void DeleteSendMessage(const std::string& msg_indate, MessageCallback callback);
  void BackendMessageDequeue();

  void ReportScore(int score);
  // Blocking reads, online and with a social login only. The gap form fills RankInfo with the lines
  // around the player's own rank; the range form answers `count` lines from `startRank` on.
  void LoadScore(const std::string& tableName, int gap);
  std::optional<RankMap> LoadScore(const std::string& tableName, int startRank, int count);
  std::optional<RankInformation> GetMyRankInfo();
  // Where the player stands on the lines read, 0 (top) to 1; 0 for the top three or without a line.
  float GetMyRankRate();
  std::optional<RankInformation> GetMyRankInfoForList(const std::vector<RankInformation>& realRankList);
  void SetRenameInRankInfo(const std::string& oldName, const std::string& newName);
  void ReceiveRewardToTop100(std::function<void(std::vector<RankReward>)> callback);

  // Stores a session answer for the dispatch of this fixed step.
  void StorePending(const sdk::BackendResult& result, CallState state);

  void Start() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;

  // The fixed-step dispatch: poll, then the pending result (LogOut, CustomLogin, SocialLogin, SaveData).
  void Dispatch();

  // The manager on its own persistent object, made when none exists yet.
  static BackendManager* FindOrCreate();

 private:
  static bool DefaultShowLog();
  // The device password of earlier builds; accounts made with it are moved to the sealed one.
  static std::string LegacyDevicePassword(const std::string& id);
  sdk::BackendClient* Client() const;
  void DeviceLoginAnswered(const sdk::BackendResult& result, bool legacyTried, const std::string& password);
  void MoveDevicePassword(const std::string& legacy, const std::string& password);
  void ManualLogin(std::function<void(LoginResult)> callback, const std::function<void()>& startSignIn);
  // Starts a wrapper's sign-in answered to `answer`; no wrapper (an empty login) unblocks.
  void SignInWith(const std::function<void(std::function<void(bool)>)>& login, void (BackendManager::*answer)(bool));
  void FederationLogin(LoginType type);
  void ReportLogin(LoginResult result);
  void SignOutProvider(sdk::FederationType provider);
  // The "val" text of the player's own row of a server table (the last row of several); false on a
  // failed read.
  bool ReadServerText(const std::string& table, std::string& text);
  void CreateRandomNickname();
  void WriteMyRow(const engine::Json& account);
  void RefillRandomUsers(int count, std::function<void(std::vector<BackendUserInformation>)> callback);
  void ServeRandomUsers(int count, const std::function<void(std::vector<BackendUserInformation>)>& callback);
  void HandleLogOut();
  void HandleSocialLogin();
  void HandleCustomLogin();
  void ClearPending();
  void CompleteInit();
  void ShowUpdatePopup();
  void ShowMaintenancePopup();

  struct Upload;
  struct Download;
  struct IndateRefresh;
  void RefreshIndate(std::shared_ptr<IndateRefresh> refresh);
  bool StartOrMerge(std::unique_ptr<Upload> upload);
  void RunUpload();
  void UploadSetIndates();
  void UploadWrite(int table);
  void EndUpload(SaveReport report);
  void RunDownloadStep();
  void EndDownload();
  // One chain's wait for its current answer, counted in fixed steps.
  struct ChainWait {
    std::uint64_t generation = 0;
    bool waiting = false;
    int steps = 0;
  };
  // Starts waiting on one answer; the ticket reads false once the chain has moved on without it.
  std::function<bool()> ChainTicket(ChainWait& wait);
  void TickChain();
  void HandleSaveData();
  std::string LocalText(int table) const;
  // Reads a coupon's reward from the service's list of used coupons; false when none fits.
  bool CouponRewardFromTitle(const std::string& uuid, RewardType& type, int& amount);
  // Takes a receive's answer: the delivered posts become ReceivedMailList, are credited and leave
  // MailList. False when the answer is a refusal.
  bool TakeDelivered(const sdk::BackendResult& answer);

  // The friend list read that tells a friend, a stranger and a failed read apart.
  void CheckMyFriend(const std::string& target_userIndate, std::function<void(std::optional<bool>)> callback);
  // A friend call whose success removes the account from one of the lists.
  void DropOnSuccess(void (sdk::BackendClient::*call)(const std::string&, sdk::BackendClient::Callback),
                     const std::string& target_userIndate, UserList BackendManager::*list, FriendCallback callback);
  void DeleteMessage(bool receivedList, const std::string& msg_indate, MessageCallback callback);
  // The rank table of that title, read into `lines`; the table's answer decides nothing else.
  void ReadRankTable(const std::string& tableName, const std::function<sdk::BackendResult(const std::string&)>& read,
                     RankMap& lines);

  UserList myFriendList_;
  UserList receiveFriendRequestList_;
  UserList sendFriendRequestList_;
  MessageList receiveMessageList_;
  MessageList sendMessageList_;

  std::unique_ptr<Upload> upload_;
  std::unique_ptr<Upload> followUp_;
  std::unique_ptr<Download> download_;
  ChainWait uploadWait_;
  ChainWait downloadWait_;

  static engine::Ref<BackendManager> cache_;

 public:
  BackendManager();
  ~BackendManager() override;
};
