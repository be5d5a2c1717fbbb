/*
 * Runs the player's backend session: start-up checks, the device account, social logins, logout
 * and the server-corrected clock. Client callbacks of logins and logouts don't act themselves;
 * they store the result and a CallState, and Dispatch, run on each fixed step, polls the client
 * and then calls the matching handler. Initialize goes through the clock, version and server
 * checks to a login, and CompleteInit releases the waiting start-up. A social login from a device
 * session first logs that session out. The handlers share pendingResult, callType, loginState and
 * loginType, so the order in which these are set and cleared matters.
 */
#include "backend/BackendManager.h"

#include <charconv>
#include <exception>

#include "backend/BackendChatManager.h"
#include "backend/BackendConnection.h"
#include "backend/GPGSManager.h"
#include "backend/SIWAManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/Crypto.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "house/MainUIManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalCV.h"
#include "platform/ExternalManager.h"
#include "profile/Encryptor.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/social/SocialSdk.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/Utilities.h"

engine::Ref<BackendManager> BackendManager::cache_;

namespace {

// "1.5", "1.5.3" -> (1, 5); nothing when there are not at least two numbers.
bool ReadMajorMinor(std::string_view text, int& major, int& minor) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto first = std::from_chars(begin, end, major);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != '.') return false;
  auto second = std::from_chars(first.ptr + 1, end, minor);
  // The second number has to end the text or be followed by a dot: "1.5.3" passes, "1.5b" and "1."
  // do not. The outputs may already have been written when this returns false.
  return second.ec == std::errc() && (second.ptr == end || *second.ptr == '.');
}

}  // namespace

BackendManager* BackendManager::Instance() { return engine::CachedInstance(cache_); }

BackendManager* BackendManager::FindOrCreate() {
  if (BackendManager* manager = Instance()) return manager;
  auto* object = engine::GameObject::Create("BackendManager");
  // The session has to survive scene changes; the block object is a child, so it is kept along
  // with its parent.
  engine::DontDestroyOnLoad(object);
  auto* block = engine::GameObject::Create("Go_Block", object->transform());
  auto* manager = object->AddComponent<BackendManager>();
  manager->Go_Block = block;
  return manager;
}

bool BackendManager::DefaultShowLog() {
#ifdef QUILLBIT_DEV_TOOLS
  return true;
#else
  return false;
#endif
}

engine::DateTime BackendManager::DateTimeNow() {
  const engine::DateTime device = engine::DeviceClock::Now();
  // TimeGap is device time minus server time. A device at 12:00:07 against a server at 12:00:00
  // has a gap of 7, and taking it off gives 12:00:00.
  if (BackendManager* manager = Instance()) return device.AddSeconds(-manager->TimeGap);
  return device;
}

namespace {

const LevelDesignInfo* FindLevelDesign(const std::vector<LevelDesignInfo>& rows, std::string_view name) {
  for (const LevelDesignInfo& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace

std::string BackendManager::GetLevelDesign(std::string_view name) const {
  const LevelDesignInfo* row = FindLevelDesign(levelDesignInfos, name);
  // An unknown name and a row with an empty text look the same to the caller; GetFullSheetInfo
  // tells them apart by returning nothing for an unknown name.
  return row ? row->levelDesign : std::string();
}

std::string BackendManager::GetUpgradeInfo(std::string_view name) const {
  const LevelDesignInfo* row = FindLevelDesign(levelDesignInfos, name);
  return row ? row->upgradeInfo : std::string();
}

std::optional<std::array<std::string, 2>> BackendManager::GetFullSheetInfo(std::string_view name) const {
  const LevelDesignInfo* row = FindLevelDesign(levelDesignInfos, name);
  if (!row) return std::nullopt;
  return std::array<std::string, 2>{row->levelDesign, row->upgradeInfo};
}

int BackendManager::GetVariable(ChartVariableType, std::string_view, int defaultValue) { return defaultValue; }

int BackendManager::GetVariable(ChartVariableType, std::string_view, std::string_view, int defaultValue) {
  return defaultValue;
}

bool BackendManager::IsConnectedInternet() {
  if (engine::Application::internetReachability != engine::NetworkReachability::NotReachable) return true;
  if (BackendManager* manager = Instance())
    manager->DebugLog("Network condition is bad.");
  return false;
}

sdk::BackendClient* BackendManager::Client() const { return BackendConnection::Client(); }

bool BackendManager::IsClientStarted() const {
  const sdk::BackendClient* client = Client();
  return client && client->IsInitialized();
}

void BackendManager::DebugLog(std::string_view message) const {
  if (!ShowLog) return;
  std::string line(LogPrefix);
  line += message;
  engine::Log::Info(line);
}

void BackendManager::SetBlock(bool block) {
  if (!Go_Block) return;
  if (block) {
    const engine::Camera* camera = engine::Camera::main();
    // The block sits one unit past the camera along z. The place is worked out again on each
    // showing, as the manager outlives scenes and their cameras.
    const float z = camera ? camera->transform()->position().z + 1 : 1;
    Go_Block->transform()->SetPosition({0, 0, z});
  }
  Go_Block->SetActive(block);
}

void BackendManager::Start() { SetBlock(false); }

void BackendManager::FixedUpdate() { Dispatch(); }

void BackendManager::OnApplicationPause(bool paused) {
  // The device clock may have been changed while the app was away, so the gap is measured again on
  // return.
  if (!paused && IsClientStarted()) CheckTimeGap();
}

// ---- Start-up ----

void BackendManager::Initialize(std::function<void()> completeCallback) {
  if (!IsConnectedInternet()) {
    // Offline: the game starts on local data with no session at all.
    if (completeCallback) completeCallback();
    return;
  }
  // Kept until CompleteInit, because the login paths below end in later steps. An early return
  // from here on has to lead to CompleteInit, or the start-up stays where it is, as it does on
  // purpose for a forced update.
  InitCompleteCallback = std::move(completeCallback);
  sdk::BackendClient* client = Client();
  // A client that is already initialised, as after a soft restart, is used as it stands.
  const bool started = client && (client->IsInitialized() || client->Initialize().isSuccess);
  if (!started) {
    DebugLog("Failed to initialize the backend");
    CompleteInit();
    return;
  }
  DebugLog("Google hash - " + client->GetAppSignatureHash());
  CheckTimeGap();
  if (BackendChatManager* chat = BackendChatManager::Instance()) chat->SetHandlers();
  if (IsNeedToForceUpdate()) {
    ShowUpdatePopup();
    return;
  }
  bool online = false;
  // CheckServer calls back before it returns, which is what makes it valid to capture a local by
  // reference here.
  CheckServer([&online](bool value) { online = value; });
  if (!online) {
    ShowMaintenancePopup();
    return;
  }
  StartUpLogin();
}

void BackendManager::CompleteInit() {
  // The callback is taken out before it runs, so it fires once however many login paths end here,
  // and one that starts a new Initialize doesn't have its new callback wiped. With nothing
  // waiting, as after a login made later in the game, this does nothing.
  auto callback = std::move(InitCompleteCallback);
  InitCompleteCallback = nullptr;
  if (callback) callback();
}

// ---- Clock, status, version ----

void BackendManager::CheckTimeGap() {
  if (!IsConnectedInternet()) return;
  sdk::BackendClient* client = Client();
  if (!client) return;
  // A failed or unreadable answer leaves the last measured gap in use instead of falling back to
  // zero.
  const sdk::BackendResult answer = client->GetServerTime();
  if (!answer.isSuccess) return;
  const auto server = engine::DateTime::ParseIsoToLocal(engine::json::GetString(answer.body, "utcTime"));
  if (!server) {
    DebugLog("server time unreadable: " + answer.ToString());
    return;
  }
  const double seconds = (engine::DeviceClock::Now() - *server).TotalSeconds();
  // Rounded to whole seconds with halves going to the even number, so 2.5 becomes 2 and 3.5
  // becomes 4.
  TimeGap = static_cast<int>(engine::RoundSecondsHalfEven(seconds));
}

engine::DateTime BackendManager::DateKST() {
  if (!IsClientStarted()) return engine::DeviceClock::Now();
  const sdk::BackendResult answer = Client()->GetServerTime();
  const auto server = engine::DateTime::ParseIsoToLocal(engine::json::GetString(answer.body, "utcTime"));
  // An unreadable answer falls back to the corrected device clock rather than year one.
  const engine::DateTime base = server ? *server : DateTimeNow();
  return base.AddHours(9);
}

void BackendManager::CheckServer(const std::function<void(bool)>& callback) {
  const bool online = IsConnectedInternet();
  const bool started = IsClientStarted();
  DebugLog(std::string("IsConnectedInternet : ") + (online ? "True" : "False"));
  DebugLog(std::string("IsInitialized : ") + (started ? "True" : "False"));
  // Stays false when the device is offline, the client isn't started or the answer has no
  // serverStatus, so callers treat these like a closed server.
  bool result = false;
  if (online && started) {
    const sdk::BackendResult answer = Client()->GetServerStatus();
    const engine::Json& body = answer.body;
    if (body.is_object() && body.contains("serverStatus")) {
      const std::string text = engine::json::ToString(body["serverStatus"]);
      DebugLog("server status (0 = online, 1 = offline, 2 = check), current state : " + text);
      int status = 0;
      const auto parsed = std::from_chars(text.data(), text.data() + text.size(), status);
      // A text that is not a number counts as online.
      if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) status = 0;
      result = status == 0;
    }
  }
  if (callback) callback(result);
}

bool BackendManager::IsServerVersionNewer(std::string_view serverVersion, std::string_view appVersion) {
  int serverMajor = 0, serverMinor = 0, appMajor = 0, appMinor = 0;
  if (!ReadMajorMinor(serverVersion, serverMajor, serverMinor) || !ReadMajorMinor(appVersion, appMajor, appMinor))
    return false;
  // Compared as numbers, so 1.10 is newer than 1.9, which a text comparison would turn round.
  // Anything after the second number is ignored: 1.5.9 doesn't force an update on 1.5.2.
  if (serverMajor != appMajor) return serverMajor > appMajor;
  return serverMinor > appMinor;
}

bool BackendManager::IsNeedToForceUpdate() {
  sdk::BackendClient* client = Client();
  if (!client) return false;
  const sdk::BackendResult answer = client->GetLatestVersion();
  DebugLog(answer.ToString());
  // A version request that fails must not lock the player out, so it counts as no update needed.
  if (!answer.isSuccess) return false;
  const std::string version = engine::json::GetString(answer.body, "version");
  DebugLog(version);
  int major = 0, minor = 0;
  // The numbers read here are thrown away. The check exists for the log line, since
  // IsServerVersionNewer gives the same false for an unreadable version and for an up-to-date app.
  if (!ReadMajorMinor(version, major, minor) || !ReadMajorMinor(engine::Application::version, major, minor)) {
    // Nothing to compare: let the app start rather than stop without a word.
    DebugLog("version unreadable, server " + version + ", app " + engine::Application::version);
    return false;
  }
  if (IsServerVersionNewer(version, engine::Application::version)) {
    DebugLog("업데이트가 필요합니다.");
    return true;
  }
  DebugLog("버전 체크 정상");
  return false;
}

void BackendManager::ShowUpdatePopup() {
  // Whatever the answer, the player goes to the store page and the app ends; the start-up goes no
  // further, so the game never loads.
  PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_NeedUpdate"), Localization::Get("UI_Done"), "",
                                       {0, 0, -1000},
                                       [](bool) {
                                         ExternalManager::OpenURL(false, ExternalCV::QuillbitApplicationURL());
                                         engine::Application::Quit();
                                       },
                                       true, false);
}

void BackendManager::ShowMaintenancePopup() {
  // The server is closed: the player is told, and the game starts on local data with no session.
  engine::Ref<BackendManager> self(this);
  PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_ServerMaintenance"), Localization::Get("UI_Done"),
                                       "", {0, 0, -1000},
                                       [self](bool) {
                                         if (BackendManager* manager = self.get()) manager->CompleteInit();
                                       },
                                       true, false);
}

// ---- Login flags ----

bool BackendManager::IsAutoLogin() {
  // Asks whether a provider can sign the player in again without a tap, while IsSocialLoggedIn
  // asks about a sign-in that holds now. StartUpLogin relies on this one.
  if (sdk::SocialSdk::IsLoggedIn()) return true;
  if (GPGSManager* games = GPGSManager::Instance(); games && games->IsAutoLogin()) return true;
  if (SIWAManager* account = SIWAManager::Instance(); account && account->IsAutoLoggedIn) return true;
  return false;
}

bool BackendManager::IsSocialLoggedIn() {
  if (sdk::SocialSdk::IsLoggedIn()) return true;
  if (GPGSManager* games = GPGSManager::Instance(); games && games->IsLoggedIn) return true;
  if (SIWAManager* account = SIWAManager::Instance(); account && account->IsLoggedIn) return true;
  return false;
}

// ---- Start-up login ----

void BackendManager::StartUpLogin() {
  // Providers are tried in the order Facebook, Google, Apple, and the first that qualifies is the
  // one used. When it can't deliver a sign-in, the start-up goes on with the device account, not
  // with the next provider.
  if (!IsAutoLogin()) {
    CustomLogin();
    return;
  }
  engine::Ref<BackendManager> self(this);
  if (sdk::SocialSdk::IsInitialized() && sdk::SocialSdk::IsLoggedIn()) {
    DebugLog("페이스북 자동 로그인 성공");
    // Facebook already holds a token at this point, so unlike the other two it needs no sign-in
    // step of its own first.
    AutoFederationLogin(sdk::SocialSdk::CurrentAccessToken(), sdk::FederationType::Facebook);
    return;
  }
  if (GPGSManager* games = GPGSManager::Instance(); games && games->IsAutoLogin()) {
    DebugLog("구글 자동 로그인 시작");
    games->Login([self](bool success) {
      // The sign-in may answer after this object is gone; the Ref then gives null and the answer
      // is dropped.
      BackendManager* manager = self.get();
      if (!manager) return;
      if (!success) {
        manager->CustomLogin();
        return;
      }
      manager->DebugLog("구글 자동 로그인 성공");
      GPGSManager* games = GPGSManager::Instance();
      manager->AutoFederationLogin(games ? games->Token() : std::string(), sdk::FederationType::Google);
    });
    return;
  }
  if (SIWAManager* account = SIWAManager::Instance()) {
    DebugLog("애플 자동 로그인 시작");
    account->CheckCreditialStateDoneConfirm([self](bool success) {
      BackendManager* manager = self.get();
      if (!manager) return;
      SIWAManager* account = SIWAManager::Instance();
      if (success && account)
        manager->AutoFederationLogin(account->Token(), sdk::FederationType::Apple);
      else
        manager->CustomLogin();
    });
    return;
  }
  CustomLogin();
}

// ---- Device account ----

std::string BackendManager::LegacyDevicePassword(const std::string& id) { return engine::Crypto::Sha256Hex(id); }

void BackendManager::CustomLogin() {
  sdk::BackendClient* client = Client();
  const std::string id = engine::SystemInfo::deviceUniqueIdentifier;
  // The password is empty without a client as well, so the check below also guarantees that client
  // is not null further down.
  const std::string password = client ? Encryptor::GetEncryptString(id, true) : std::string();
  if (password.empty()) {
    // Never an account, or a login, with an empty password: the start-up goes on with local data.
    loginState = LoginState::None;
    DebugLog("커스텀 로그인 실패: the device password could not be made");
    SetBlock(false);
    CompleteInit();
    return;
  }
  client->CustomSignUp(id, password);  // an existing account refuses, which changes nothing
  // The id is not written: with it and the shipped settings anyone could make the password.
  DebugLog("유저 커스텀 아이디 : (this device)");
  engine::Ref<BackendManager> self(this);
  // The sealed password travels with the callback because DeviceLoginAnswered may need it to
  // replace an older one.
  client->CustomLogin(id, password, [self, password](const sdk::BackendResult& result) {
    if (BackendManager* manager = self.get()) manager->DeviceLoginAnswered(result, false, password);
  });
}

// Takes the answer of up to two login tries. The first comes with legacyTried false; a 401 then
// starts one more try with the older password, whose answer comes back here with legacyTried true
// and is stored whatever it is, so there is no third try.
void BackendManager::DeviceLoginAnswered(const sdk::BackendResult& result, bool legacyTried, const std::string& password) {
  sdk::BackendClient* client = Client();
  // Only a 401 points to a wrong password. Other failures, such as a server error, would not be
  // cured by the older password and are stored at once.
  if (result.isSuccess || legacyTried || result.statusCode != "401" || !client) {
    // Changing the password needs the session that the older one has just opened, so it is done
    // here and not before the login.
    if (result.isSuccess && legacyTried) MoveDevicePassword(LegacyDevicePassword(engine::SystemInfo::deviceUniqueIdentifier), password);
    StorePending(result, CallState::CustomLogin);
    return;
  }
  // Refused: perhaps an account of an earlier build, made with the earlier password form.
  engine::Ref<BackendManager> self(this);
  client->CustomLogin(engine::SystemInfo::deviceUniqueIdentifier,
                      LegacyDevicePassword(engine::SystemInfo::deviceUniqueIdentifier),
                      [self, password, first = result](const sdk::BackendResult& retry) {
                        BackendManager* manager = self.get();
                        if (!manager) return;
                        // A refusal of the old form too is reported as the first refusal.
                        manager->DeviceLoginAnswered(retry.isSuccess ? retry : first, true, password);
                      });
}

void BackendManager::MoveDevicePassword(const std::string& legacy, const std::string& password) {
  const sdk::BackendResult changed = Client()->ChangePassword(legacy, password);
  // A failed change doesn't undo the login. The account keeps its older password, and the next
  // start gets in by the same second try.
  if (changed.isSuccess)
    DebugLog("device account moved to the sealed password");
  else
    DebugLog("device password not changed (tried again at the next start): " + changed.ToString());
}

void BackendManager::HandleCustomLogin() {
  if (pendingResult.isSuccess) {
    DebugLog("커스텀 로그인 성공");
    // loginState records that a device session is open; SocialLoginStart reads it to decide
    // whether a logout has to come first.
    loginState = LoginState::Custom;
    DownloadLiveOpsData();
  } else {
    loginState = LoginState::None;
    DebugLog("커스텀 로그인 실패: " + pendingResult.ToString());
  }
  SetBlock(false);
  ClearPending();
  // Reached on failure too, so a refused login starts the game on local data instead of holding
  // the loading.
  CompleteInit();
}

// ---- Social logins ----

void BackendManager::AutoFederationLogin(const std::string& token, sdk::FederationType provider) {
  // Set ahead of the request because HandleSocialLogin uses it to sign out the right provider if
  // the backend refuses the token.
  federationType = provider;
  if (token.empty()) {
    CustomLogin();
    return;
  }
  tokenString = token;
  FederationLogin(LoginType::Auto);
}

void BackendManager::FederationLogin(LoginType type) {
  sdk::BackendClient* client = Client();
  if (!client) return;
  engine::Ref<BackendManager> self(this);
  client->FederationLogin(tokenString, federationType, "etc", [self, type](const sdk::BackendResult& result) {
    BackendManager* manager = self.get();
    if (!manager) return;
    // The type is stored with the result, as the handler treats the two differently: an automatic
    // login may load data or fall back to the device account, a manual one reports to its
    // listener.
    manager->StorePending(result, CallState::SocialLogin);
    manager->loginType = type;
  });
}

void BackendManager::ManualLogin(std::function<void(LoginResult)> callback, const std::function<void()>& startSignIn) {
  if (!IsConnectedInternet()) return;
  // The block goes up before the server check so that a second tap can't start another login; the
  // paths that stop early take it down again.
  SetBlock(true);
  bool online = false;
  CheckServer([&online](bool value) { online = value; });
  if (!online) {
    SetBlock(false);
    return;
  }
  // Kept only once the server is known to be open. When the device is offline or the server
  // closed, the callback is neither stored nor called.
  LoginProcessListener = std::move(callback);
  startSignIn();
}

void BackendManager::SignInWith(const std::function<void(std::function<void(bool)>)>& login,
                                void (BackendManager::*answer)(bool)) {
  // An empty function stands for a provider that isn't there. The block is released, because no
  // answer will come to do it.
  if (!login) {
    SetBlock(false);
    return;
  }
  engine::Ref<BackendManager> self(this);
  login([self, answer](bool success) {
    if (BackendManager* manager = self.get()) (manager->*answer)(success);
  });
}

void BackendManager::GPGSLogin(std::function<void(LoginResult)> callback) {
  ManualLogin(std::move(callback), [this] {
    DebugLog("구글 플레이 로그인 시작");
    GPGSManager* games = GPGSManager::Instance();
    // The conditional needs both sides to be one type, hence the explicit empty function, which
    // SignInWith recognises as no provider.
    SignInWith(games ? [games](std::function<void(bool)> done) { games->Login(std::move(done)); }
                     : std::function<void(std::function<void(bool)>)>(),
               &BackendManager::OnGPGSLogin);
  });
}

void BackendManager::AppleLogin(std::function<void(LoginResult)> callback) {
  ManualLogin(std::move(callback), [this] {
    DebugLog("애플 로그인 시작");
    SIWAManager* account = SIWAManager::Instance();
    if (!account) DebugLog("SIWA manager is null.");
    SignInWith(account ? [account](std::function<void(bool)> done) { account->Login(std::move(done)); }
                       : std::function<void(std::function<void(bool)>)>(),
               &BackendManager::OnAppleLogin);
  });
}

void BackendManager::FacebookLogin(std::function<void(LoginResult)> callback) {
  ManualLogin(std::move(callback), [this] {
    engine::Ref<BackendManager> self(this);
    sdk::SocialSdk::LogInWithReadPermissions({"email", "public_profile"}, [self](sdk::SocialLoginResult result) {
      if (BackendManager* manager = self.get()) manager->OnFacebookLogin(result);
    });
  });
}

void BackendManager::ReportLogin(LoginResult result) {
  // Taken out before the call, so a listener that starts a new login from inside keeps the one it
  // registers.
  auto listener = std::move(LoginProcessListener);
  LoginProcessListener = nullptr;
  if (listener) listener(result);
}

void BackendManager::OnGPGSLogin(bool success) {
  if (success) {
    DebugLog("구글 로그인 성공");
    if (GPGSManager* games = GPGSManager::Instance()) tokenString = games->Token();
    federationType = sdk::FederationType::Google;
    // The block stays up on success; HandleSocialLogin takes it down after the backend has
    // answered.
    SocialLoginStart();
    return;
  }
  SetBlock(false);
  DebugLog("구글 로그인 실패");
  ReportLogin(LoginResult::Fail);
}

void BackendManager::OnAppleLogin(bool success) {
  if (success) {
    DebugLog("애플 로그인 성공");
    if (SIWAManager* account = SIWAManager::Instance()) tokenString = account->Token();
    federationType = sdk::FederationType::Apple;
    SocialLoginStart();
    return;
  }
  DebugLog("애플 로그인 실패");
  ReportLogin(LoginResult::Fail);
  SetBlock(false);
}

void BackendManager::OnFacebookLogin(sdk::SocialLoginResult result) {
  // The provider's own state decides, not the result passed in. The result serves only to tell a
  // cancelled sign-in from a failed one below.
  if (sdk::SocialSdk::IsLoggedIn()) {
    DebugLog("페이스북 로그인 성공");
    tokenString = sdk::SocialSdk::CurrentAccessToken();
    federationType = sdk::FederationType::Facebook;
    SocialLoginStart();
    return;
  }
  SetBlock(false);
  DebugLog("페이스북 로그인 실패or취소");
  ReportLogin(result == sdk::SocialLoginResult::Cancelled ? LoginResult::Cancel : LoginResult::Fail);
}

void BackendManager::SocialLoginStart() {
  sdk::BackendClient* client = Client();
  if (!client) return;
  if (loginState == LoginState::Custom) {
    // The device account leaves the session first; the LogOut handler goes on to the federated login.
    DebugLog("커스텀 로그아웃 시작");
    engine::Ref<BackendManager> self(this);
    client->Logout([self](const sdk::BackendResult& result) {
      BackendManager* manager = self.get();
      if (!manager) return;
      manager->StorePending(result, CallState::LogOut);
      // Tells HandleLogOut that this logout is a step on the way to a social login, so it goes on
      // with FederationLogin instead of returning to the device account.
      manager->loginState = LoginState::Custom;
    });
    return;
  }
  DebugLog(std::string("소셜 로그인 시작 : ") + sdk::FederationTypeName(federationType));
  // Without a device session there is nothing to leave, so the token goes to the backend directly.
  FederationLogin(LoginType::Manual);
}

void BackendManager::SignOutProvider(sdk::FederationType provider) {
  switch (provider) {
    case sdk::FederationType::Google:
      if (GPGSManager* games = GPGSManager::Instance()) games->Logout();
      break;
    case sdk::FederationType::Facebook: sdk::SocialSdk::LogOut(); break;
    case sdk::FederationType::Apple:
      if (SIWAManager* account = SIWAManager::Instance()) account->Logout();
      break;
  }
}

bool BackendManager::ReadServerText(const std::string& table, std::string& text) {
  const sdk::BackendResult answer = Client()->GetMyData(table, 1);
  // False means the request failed. An account without a row gives true with an empty text, so
  // callers can tell a new player from an error.
  if (!answer.isSuccess) return false;
  text.clear();
  const engine::Json& rows = engine::json::Get(answer.body, "rows");
  if (rows.is_array() && !rows.empty()) text = engine::json::GetString(engine::json::Get(rows.back(), "val"), "S");
  return true;
}

void BackendManager::HandleSocialLogin() {
  DebugLog("소셜 로그인 프로세스 시작");
  if (pendingResult.isSuccess) {
    IsLoggedIn = true;
    DebugLog("로그인 성공");
    SetUserDefaultInformation();
    SetPushToken(UserManager::IsReceiveAlarm());
    bool deferred = false;
    if (loginType == LoginType::Auto) {
      DebugLog("Auto login.");
      // The result is reset and, when data is loaded, the state set to Wait before LoadData, since
      // the deferred path returns ahead of ClearPending. With SocialLogin left in callType the
      // next Dispatch would run this handler again.
      pendingResult = sdk::BackendResult{};
      if (IsNecessaryDataLoad()) {
        callType = CallState::Wait;
        // The start-up waits for the load, which writes the local save before the loading scene reads it.
        engine::Ref<BackendManager> self(this);
        // True means the load has taken over the finish: its callback then releases the block and
        // completes the start-up. When it is false the end of this method does so.
        deferred = LoadData(true, [self] {
          BackendManager* manager = self.get();
          if (!manager) return;
          manager->SetBlock(false);
          manager->LoginProcessListener = nullptr;
          manager->CompleteInit();
        });
      }
    } else {
      if (OpenLoginSuccess())
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("join_facebook");
      // A copy is called, so the running function isn't destroyed if the listener assigns the
      // member. The member itself is cleared at the end of this method.
      if (auto listener = LoginProcessListener) listener(LoginResult::Success);
    }
    if (MainUIManager* lobby = MainUIManager::Instance()) {
      lobby->SetActiveSocialLoginBtn(false);
      lobby->SetChatBtn();
    }
    DownloadLiveOpsData();
    DownloadMails();
    if (deferred) return;
  } else {
    IsLoggedIn = false;
    DebugLog("로그인 실패 : " + pendingResult.ToString());
    // The provider signed the player in but the backend refused, so the provider is signed out too
    // and the two don't disagree about who is logged in.
    SignOutProvider(federationType);
    if (loginType == LoginType::Auto)
      CustomLogin();
    else if (auto listener = LoginProcessListener)
      listener(LoginResult::Fail);
  }
  SetBlock(false);
  LoginProcessListener = nullptr;
  ClearPending();
  CompleteInit();
}

bool BackendManager::OpenLoginSuccess() {
  std::string user, stage;
  // Both texts are read before the popup is made, so it isn't shown with half of the server's
  // data; one failed read shows nothing and returns false.
  if (!Client() || !ReadServerText("User", user) || !ReadServerText("Stage", stage)) return false;
  PopupAdministrator::CreatePopupLoginSuccess(ValidationUserData(user), stage, {0, 0, -900});
  return true;
}

// ---- Account information ----

void BackendManager::SetUserDefaultInformation() {
  if (!IsConnectedInternet()) return;
  sdk::BackendClient* client = Client();
  if (!client) return;
  engine::Ref<BackendManager> self(this);
  client->GetUserInfo([self](const sdk::BackendResult& answer) {
    BackendManager* manager = self.get();
    if (!manager || !answer.isSuccess) return;
    const engine::Json& nickname = engine::json::Get(engine::json::Get(answer.body, "row"), "nickname");
    // A null nickname marks an account that has none yet, so a name the player already has isn't
    // replaced.
    if (nickname.is_null()) manager->CreateRandomNickname();
  });
  // Languages not listed below count as the United States; simplified and traditional Chinese
  // share one country.
  sdk::BackendCountry country = sdk::BackendCountry::UnitedStates;
  switch (Localization::Instance()->currentLanguage()) {
    case Language::Korean: country = sdk::BackendCountry::SouthKorea; break;
    case Language::Chinese_S:
    case Language::Chinese_T: country = sdk::BackendCountry::China; break;
    default: break;
  }
  client->UpdateCountryCode(country, [self](const sdk::BackendResult& answer) {
    if (BackendManager* manager = self.get())
      manager->DebugLog(std::string("UpdateCountryCode : ") + (answer.isSuccess ? "True" : "False"));
  });
}

void BackendManager::CreateRandomNickname() {
  sdk::BackendClient* client = Client();
  if (!client) return;
  // Bounded: a service that refuses every name must not hold the main thread.
  for (int attempt = 0; attempt < MaxNicknameAttempts; ++attempt) {
    const std::string name = Utilities::RandomNickname();
    const sdk::BackendResult free = client->CheckNicknameDuplication(name);
    // Only a 204 says the name is free; another answer uses up one attempt.
    if (!free.isSuccess || free.statusCode != "204") continue;
    // Someone may take the name between the check and this call, so a refusal here goes on to the
    // next random name.
    if (client->CreateNickname(name).isSuccess) {
      DebugLog("CreateNickname : True");
      return;
    }
  }
  DebugLog("CreateNickname : False (no free name in " + std::to_string(MaxNicknameAttempts) + " tries)");
}

void BackendManager::SetPushToken(bool activation) {
  DebugLog("SetPushToken");
  if (!IsConnectedInternet() || !IsLoggedIn) return;
  sdk::BackendClient* client = Client();
  if (!client) return;
  engine::Ref<BackendManager> self(this);
  client->PutDeviceToken(activation, [self](const sdk::BackendResult& answer) {
    if (BackendManager* manager = self.get())
      manager->DebugLog(std::string("PutDeviceToken : ") + (answer.isSuccess ? "True" : "False"));
  });
}

std::string BackendManager::GetNickName() {
  sdk::BackendClient* client = Client();
  // Logged out, offline and no client all give an empty name, without asking the client.
  if (!client || !IsConnectedInternet() || !IsLoggedIn) return {};
  return client->GetNickname();
}

void BackendManager::ChangeNickName(const std::string& name, std::function<void(NicknameChangeResult)> callback) {
  sdk::BackendClient* client = Client();
  if (!client || !IsConnectedInternet() || !IsLoggedIn) return;
  const sdk::BackendResult answer = client->UpdateNickname(name);
  // Only a name the server took counts as changed; a server error or a time-out is a failure.
  const NicknameChangeResult result = answer.isSuccess              ? NicknameChangeResult::Success
                                      : answer.statusCode == "409" ? NicknameChangeResult::Duplicate
                                                                   : NicknameChangeResult::Fail;
  if (callback) callback(result);
}

// ---- Logout ----

void BackendManager::FederationLogOut(std::function<void()> callback) {
  if (!IsConnectedInternet() || !IsLoggedIn) return;
  SetBlock(true);
  LogoutProcessListener = std::move(callback);
  engine::Ref<BackendManager> self(this);
  // The save comes first because it needs the session that the logout ends; the rest waits in its
  // callback.
  SaveData([self] {
    BackendManager* manager = self.get();
    if (!manager) return;
    if (sdk::BackendClient* client = manager->Client())
      client->Logout([self](const sdk::BackendResult& result) {
        BackendManager* manager = self.get();
        if (!manager) return;
        manager->StorePending(result, CallState::LogOut);
        // Marks this as the player's own logout, after which HandleLogOut updates the lobby and
        // signs in with the device account.
        manager->loginState = LoginState::Social;
      });
    manager->InitDataSavedIndates();
    // The provider is signed out right after the request is sent, without waiting for the
    // backend's answer. The branches exclude one another, so one provider is signed out here.
    if (sdk::SocialSdk::IsLoggedIn()) {
      sdk::SocialSdk::LogOut();
    } else if (GPGSManager* games = GPGSManager::Instance(); games && games->IsLoggedIn) {
      games->Logout();
    } else if (SIWAManager* account = SIWAManager::Instance(); account && account->IsLoggedIn) {
      account->Logout();
    }
  });
}

void BackendManager::HandleLogOut() {
  if (pendingResult.isSuccess) {
    IsLoggedIn = false;
    // loginState was set by whoever asked for the logout. Social returns to the device account;
    // otherwise the logout made way for a social login, and the token and provider stored before
    // it are used now.
    if (loginState == LoginState::Social) {
      DebugLog("소셜 로그아웃 성공");
      if (MainUIManager* lobby = MainUIManager::Instance()) {
        lobby->SetActiveSocialLoginBtn(true);
        lobby->SetMailBtn();
        lobby->SetLiveOpsBtn();
        lobby->SetChatBtn();
      }
      // Moved out first, so the listener runs once and may register a new one for a later logout.
      if (auto listener = std::move(LogoutProcessListener)) {
        LogoutProcessListener = nullptr;
        listener();
      }
      // The block stays until the device login's handler releases it.
      CustomLogin();
    } else {
      DebugLog("커스텀 로그아웃 성공");
      loginState = LoginState::None;
      DebugLog(std::string("소셜 로그인 시작 : ") + sdk::FederationTypeName(federationType));
      // loginState is already None here, so if this login fails, the next manual one doesn't try
      // to log out a session that is gone.
      FederationLogin(LoginType::Manual);
    }
  } else {
    DebugLog("로그아웃 실패: " + pendingResult.ToString());
    SetBlock(false);
  }
  // Runs after the next login has been requested. That is sound only while its answer comes from a
  // later poll; an answer stored during the call would be wiped here.
  ClearPending();
}


// ---- Pending result ----

void BackendManager::StorePending(const sdk::BackendResult& result, CallState state) {
  // There is one slot, so a second answer stored before the handler runs replaces the first. The
  // login and logout flows avoid this by asking for one thing at a time.
  pendingResult = result;
  callType = state;
}

void BackendManager::ClearPending() {
  // Wait is what stops Dispatch from running a handler again, so a handler that finishes without
  // coming here would repeat on the next step.
  callType = CallState::Wait;
  pendingResult = sdk::BackendResult{};
}

// ---- Dispatch ----

void BackendManager::Dispatch() {
  // Polling comes before the switch, so an answer stored by a callback in this poll is handled in
  // the same step. It is skipped until the client is initialised, while a result already stored is
  // still handled.
  if (sdk::BackendClient* client = Client(); client && client->IsInitialized()) {
    // The client already keeps a throwing callback from stopping the others; what still escapes
    // the poll is logged here so the step goes on to the pending result.
    try {
      client->Poll();
    } catch (const std::exception& error) {
      engine::Log::Exception(std::string(LogPrefix) + "poll threw: " + error.what());
    } catch (...) {
      engine::Log::Exception(std::string(LogPrefix) + "poll threw");
    }
  }
  TickChain();
  // Handlers run here, outside the client's callbacks, so they can send new requests without doing
  // so from the middle of a poll.
  switch (callType) {
    case CallState::LogOut: HandleLogOut(); break;
    case CallState::CustomLogin: HandleCustomLogin(); break;
    case CallState::SocialLogin: HandleSocialLogin(); break;
    case CallState::SaveData: HandleSaveData(); break;
    case CallState::Wait: break;
  }
}
