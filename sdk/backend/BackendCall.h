/*
 * Gives each backend call one fixed string and lists all of them in one array, so that code can
 * name a call by constant or walk the whole set. Everything is a compile-time constant, so there
 * is no state, no start-up order and nothing to release. A call exists in two places, its constant
 * and its entry in the array, and the two have to be kept in step by hand.
 */
#pragma once
// Names of the service's calls: the key of a request and of a scripted outcome.
#include <array>
#include <string_view>

namespace sdk {

// Each value is its constant's name with a lower-case first letter, for example `ServerTime` is
// "serverTime". The strings are what gets matched, so changing one breaks whoever still uses the
// old text, while renaming a constant alone does not. The type is `const char*`, so `==` between
// two of them compares addresses; wrap one side in `std::string_view` to compare the text.
struct BackendCall {
  static constexpr const char* Initialize = "initialize";
  static constexpr const char* ServerTime = "serverTime";
  static constexpr const char* ServerStatus = "serverStatus";
  static constexpr const char* LatestVersion = "latestVersion";
  static constexpr const char* CustomSignUp = "customSignUp";
  static constexpr const char* CustomLogin = "customLogin";
  static constexpr const char* FederationLogin = "federationLogin";
  static constexpr const char* Logout = "logout";
  // Stands ninth here but last in `All`, so a position in the array says nothing about the place
  // of a declaration.
  static constexpr const char* ChangePassword = "changePassword";
  static constexpr const char* UserInfo = "userInfo";
  static constexpr const char* CheckNickname = "checkNickname";
  static constexpr const char* CreateNickname = "createNickname";
  static constexpr const char* UpdateNickname = "updateNickname";
  static constexpr const char* UpdateCountry = "updateCountry";
  static constexpr const char* PushToken = "pushToken";
  // Several names below differ only in their first word, such as `privateUpdate` and
  // `publicUpdate` or `receivedMessages` and `sentMessages`, so match the whole string and not an
  // ending.
  static constexpr const char* PrivateRows = "privateRows";
  static constexpr const char* PrivateInsert = "privateInsert";
  static constexpr const char* PrivateUpdate = "privateUpdate";
  static constexpr const char* ChartList = "chartList";
  static constexpr const char* ChartContents = "chartContents";
  static constexpr const char* UseCoupon = "useCoupon";
  static constexpr const char* CouponList = "couponList";
  static constexpr const char* PostList = "postList";
  static constexpr const char* ReceivePost = "receivePost";
  static constexpr const char* ReceiveAllPosts = "receiveAllPosts";
  static constexpr const char* PublicQuery = "publicQuery";
  static constexpr const char* PublicUpdate = "publicUpdate";
  static constexpr const char* PublicInsert = "publicInsert";
  static constexpr const char* RandomUsers = "randomUsers";
  static constexpr const char* PublicRow = "publicRow";
  static constexpr const char* FriendList = "friendList";
  static constexpr const char* ReceivedRequests = "receivedRequests";
  static constexpr const char* SentRequests = "sentRequests";
  static constexpr const char* BreakFriend = "breakFriend";
  static constexpr const char* RequestFriend = "requestFriend";
  static constexpr const char* RevokeRequest = "revokeRequest";
  static constexpr const char* AcceptFriend = "acceptFriend";
  static constexpr const char* RejectFriend = "rejectFriend";
  static constexpr const char* Notifications = "notifications";
  static constexpr const char* ReceivedMessages = "receivedMessages";
  static constexpr const char* SentMessages = "sentMessages";
  static constexpr const char* SendMessage = "sendMessage";
  static constexpr const char* ReadReceivedMessage = "readReceivedMessage";
  static constexpr const char* ReadSentMessage = "readSentMessage";
  static constexpr const char* DeleteReceivedMessage = "deleteReceivedMessage";
  static constexpr const char* DeleteSentMessage = "deleteSentMessage";
  static constexpr const char* RankTables = "rankTables";
  static constexpr const char* MyRank = "myRank";
  static constexpr const char* RankRange = "rankRange";
  static constexpr const char* ChatConnected = "chatConnected";
  static constexpr const char* ChatEnabled = "chatEnabled";
  static constexpr const char* ChatChannels = "chatChannels";
  static constexpr const char* ChatJoin = "chatJoin";
  static constexpr const char* ChatOptions = "chatOptions";
  static constexpr const char* ChatLeave = "chatLeave";
  static constexpr const char* ChatSend = "chatSend";
  static constexpr const char* ChatPoll = "chatPoll";
  static constexpr const char* ChatReset = "chatReset";
  static constexpr const char* ChatBlock = "chatBlock";
  static constexpr const char* ChatUnblock = "chatUnblock";

  // Holds each constant above exactly once. To add a call, declare it, append it here and raise
  // the size. With the size left at 60, a 61st entry does not compile. With the size raised but no
  // entry added, the last element is a null pointer, which a loop building strings from the array
  // would trip over. A constant left out altogether compiles without complaint and is merely
  // absent from the walk.
  static constexpr std::array<const char*, 60> All = {
      Initialize,       ServerTime,         ServerStatus,        LatestVersion,         CustomSignUp,
      CustomLogin,      FederationLogin,    Logout,              UserInfo,              CheckNickname,
      CreateNickname,   UpdateNickname,     UpdateCountry,       PushToken,             PrivateRows,
      PrivateInsert,    PrivateUpdate,      ChartList,           ChartContents,         UseCoupon,
      CouponList,       PostList,           ReceivePost,         ReceiveAllPosts,       PublicQuery,
      PublicUpdate,     PublicInsert,       RandomUsers,         PublicRow,             FriendList,
      ReceivedRequests, SentRequests,       BreakFriend,         RequestFriend,         RevokeRequest,
      AcceptFriend,     RejectFriend,       Notifications,       ReceivedMessages,      SentMessages,
      SendMessage,      ReadReceivedMessage, ReadSentMessage,    DeleteReceivedMessage, DeleteSentMessage,
      RankTables,       MyRank,             RankRange,           ChatConnected,         ChatEnabled,
      ChatChannels,     ChatJoin,           ChatOptions,         ChatLeave,             ChatSend,
      ChatPoll,         ChatReset,          ChatBlock,           ChatUnblock,           ChangePassword};
};

}  // namespace sdk
