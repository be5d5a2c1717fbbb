#pragma once
// The game's one client of the backend service, on its own persistent object.
//
// It starts the backend session in the loading scene (`Initialize`), polls the client on every
// fixed step (asynchronous answers arrive only there) and then acts on the one pending result that
// the session answers leave behind, corrects the clock to the server's (`DateTimeNow`), and gates an
// outdated app. Debug lines begin "BackendManager : " and are written only while `ShowLog` is on.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ChartVariableType.h"
#include "backend/LevelDesignInfo.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "sdk/backend/BackendResult.h"

namespace engine {
class GameObject;
}
namespace sdk {
class BackendClient;
}

class BackendManager : public engine::Component {
 public:
  enum class CallState { Wait = 0, CustomLogin = 1, SocialLogin = 2, LogOut = 3, SaveData = 4 };
  enum class LoginState { None = 0, Custom = 1, Social = 2 };
  enum class LoginType { Manual = 0, Auto = 1 };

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

  // The silent device-account sign-up and login of the start-up.
  void CustomLogin();
  // Writes the player's public profile row; only a social login has one (first version: nothing
  // to write until the social logins arrive).
  void SetMyInformation();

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
  static std::string DevicePassword(const std::string& id);
  sdk::BackendClient* Client() const;
  void HandleCustomLogin();
  void ClearPending();
  void CompleteInit();
  void ShowUpdatePopup();
  void ShowMaintenancePopup();

  static engine::Ref<BackendManager> cache_;
};
