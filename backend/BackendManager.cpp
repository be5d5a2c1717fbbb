#include "backend/BackendManager.h"

#include <openssl/evp.h>

#include <charconv>
#include <cstdio>
#include <exception>

#include "backend/BackendConnection.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "platform/ExternalCV.h"
#include "platform/ExternalManager.h"
#include "sdk/backend/BackendClient.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"

engine::Ref<BackendManager> BackendManager::cache_;

namespace {

// "1.5", "1.5.3" -> (1, 5); nothing when there are not at least two numbers.
bool ReadMajorMinor(std::string_view text, int& major, int& minor) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto first = std::from_chars(begin, end, major);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != '.') return false;
  auto second = std::from_chars(first.ptr + 1, end, minor);
  return second.ec == std::errc() && (second.ptr == end || *second.ptr == '.');
}

}  // namespace

BackendManager* BackendManager::Instance() { return engine::CachedInstance(cache_); }

BackendManager* BackendManager::FindOrCreate() {
  if (BackendManager* manager = Instance()) return manager;
  auto* object = engine::GameObject::Create("BackendManager");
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
    const float z = camera ? camera->transform()->position().z + 1 : 1;
    Go_Block->transform()->SetPosition({0, 0, z});
  }
  Go_Block->SetActive(block);
}

void BackendManager::Start() { SetBlock(false); }

void BackendManager::FixedUpdate() { Dispatch(); }

void BackendManager::OnApplicationPause(bool paused) {
  if (!paused && IsClientStarted()) CheckTimeGap();
}

// ---- Start-up ----

void BackendManager::Initialize(std::function<void()> completeCallback) {
  if (!IsConnectedInternet()) {
    // Offline: the game starts on local data with no session at all.
    if (completeCallback) completeCallback();
    return;
  }
  InitCompleteCallback = std::move(completeCallback);
  sdk::BackendClient* client = Client();
  const bool started = client && (client->IsInitialized() || client->Initialize().isSuccess);
  if (!started) {
    DebugLog("Failed to initialize the backend");
    CompleteInit();
    return;
  }
  DebugLog("Google hash - " + client->GetAppSignatureHash());
  CheckTimeGap();
  if (IsNeedToForceUpdate()) {
    ShowUpdatePopup();
    return;
  }
  bool online = false;
  CheckServer([&online](bool value) { online = value; });
  if (!online) {
    ShowMaintenancePopup();
    return;
  }
  CustomLogin();
}

void BackendManager::CompleteInit() {
  auto callback = std::move(InitCompleteCallback);
  InitCompleteCallback = nullptr;
  if (callback) callback();
}

// ---- Clock, status, version ----

void BackendManager::CheckTimeGap() {
  if (!IsConnectedInternet()) return;
  sdk::BackendClient* client = Client();
  if (!client) return;
  const sdk::BackendResult answer = client->GetServerTime();
  if (!answer.isSuccess) return;
  const auto server = engine::DateTime::ParseIsoToLocal(engine::json::GetString(answer.body, "utcTime"));
  if (!server) {
    DebugLog("server time unreadable: " + answer.ToString());
    return;
  }
  const double seconds = (engine::DeviceClock::Now() - *server).TotalSeconds();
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
  if (serverMajor != appMajor) return serverMajor > appMajor;
  return serverMinor > appMinor;
}

bool BackendManager::IsNeedToForceUpdate() {
  sdk::BackendClient* client = Client();
  if (!client) return false;
  const sdk::BackendResult answer = client->GetLatestVersion();
  DebugLog(answer.ToString());
  if (!answer.isSuccess) return false;
  const std::string version = engine::json::GetString(answer.body, "version");
  DebugLog(version);
  int major = 0, minor = 0;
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

void BackendManager::SetMyInformation() {
  if (!IsLoggedIn || !IsConnectedInternet()) return;
}

// ---- Logins ----

std::string BackendManager::DevicePassword(const std::string& id) {
  // Derived from the device id the same way on every start, so the account stays reachable.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(id.data(), id.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  char byte[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", digest[i]);
    hex += byte;
  }
  return hex;
}

void BackendManager::CustomLogin() {
  sdk::BackendClient* client = Client();
  if (!client) return;
  const std::string id = engine::SystemInfo::deviceUniqueIdentifier;
  const std::string password = DevicePassword(id);
  client->CustomSignUp(id, password);  // an existing account refuses, which changes nothing
  DebugLog("유저 커스텀 아이디 : " + id);
  engine::Ref<BackendManager> self(this);
  client->CustomLogin(id, password, [self](const sdk::BackendResult& result) {
    if (BackendManager* manager = self.get()) manager->StorePending(result, CallState::CustomLogin);
  });
}

void BackendManager::StorePending(const sdk::BackendResult& result, CallState state) {
  pendingResult = result;
  callType = state;
}

void BackendManager::ClearPending() {
  callType = CallState::Wait;
  pendingResult = sdk::BackendResult{};
}

void BackendManager::HandleCustomLogin() {
  if (pendingResult.isSuccess) {
    DebugLog("커스텀 로그인 성공");
    loginState = LoginState::Custom;
  } else {
    loginState = LoginState::None;
    DebugLog("커스텀 로그인 실패: " + pendingResult.ToString());
  }
  SetBlock(false);
  ClearPending();
  CompleteInit();
}

// ---- Dispatch ----

void BackendManager::Dispatch() {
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
  switch (callType) {
    case CallState::LogOut:
    case CallState::SocialLogin:
    case CallState::SaveData:
      // Their handlers come with the social logins and the cloud save.
      ClearPending();
      break;
    case CallState::CustomLogin:
      HandleCustomLogin();
      break;
    case CallState::Wait:
      break;
  }
}
