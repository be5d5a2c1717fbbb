#pragma once
// The language-group chat client, made with the loading scene's persistent objects and kept for the
// process. A socially signed-in player joins the first channel of the device's language group that
// has room; while joined the client polls the service on every fixed step and turns its events into
// chat lines and user-count changes for its listeners (chiefly the chat screen).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ChatText.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"

namespace sdk {
class BackendClient;
struct ChatErrorInfo;
struct ChatEvent;
}  // namespace sdk

class BackendChatManager : public engine::Component {
 public:
  static BackendChatManager* Instance();

  // A channel whose "joinedUserCount" is below this still has room.
  static constexpr int ChannelCapacity = 190;
  // Every join goes to this port, whatever the channel row lists.
  static constexpr std::uint16_t JoinPort = 50000;
  // The flood notice counts down over this window, which restarts once it has passed.
  static constexpr double BanWindowSeconds = 11;

  int channelType = 0;  // public
  std::string serverAddress;
  std::string alias;
  std::string inDate;
  std::uint16_t serverPort = 50000;
  bool IsConnect = false;
  bool IsTestChannel = false;
  bool IsShowLog = true;

  engine::Event<const std::string&> OnConnectListener;
  engine::Event<const std::vector<ChatText>&> OnRecentChatListener;
  engine::Event<const ChatText&> OnChatListener;
  engine::Event<int, bool> OnChatUserCountListener;
  engine::Event<> OnDisconnectListener;

  // "TEST" on the test channel, else by the device's language (not the game's language setting).
  std::string GroupName() const;
  static std::string GroupNameFor(engine::SystemLanguage language);
  bool IsChatConnect();
  // "hh:mm" of the server-corrected clock: the time every line shows.
  static std::string GetCurrentTime();

  void SetHandlers();
  void Connect();
  void Send(const std::string& msg);
  void Disconnect();
  void ResetConnect();
  void BlockUser(const std::string& nickName);
  void UnBlockUser(const std::string& nickName);
  void DebugLog(std::string_view msg) const;

  // One event of the service's poll.
  void HandleEvent(const sdk::ChatEvent& event);

  void FixedUpdate() override;
  void OnApplicationQuit() override;

 private:
  sdk::BackendClient* Client() const;
  std::string OwnNickname() const;
  void CountChange(int adder);
  void SendSystemLine(const std::string& text);
  void ShowBanNotice();
  static std::string ReportText(const sdk::ChatErrorInfo& report);

  engine::DateTime banClock_;

  static engine::Ref<BackendChatManager> cache_;
};
