/*
 * Turns game requests into helper library calls through CallHelper and takes the answers in the
 * methods named in the Handlers table. Saving a photo is the longest path: SaveGallary stores the
 * request in TEX, OBJ, METHOD and BLOCKER, CheckPermissionCallback either goes on to WritePhoto or
 * asks for the permission, and GetPermissionCallback does the same with the player's answer.
 * WritePhoto uses the stored request up and clears it, so there is one request at a time.
 * Reminders take a separate path, rebuilt from the profile at each pause or quit, with waits and
 * texts from ExternalCV.
 */
#include "platform/ExternalManager.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/render/Texture2D.h"
#include "pets/Grid.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "platform/ExternalCV.h"
#include "profile/UserManager.h"
#include "sdk/native/HelperLibrary.h"
#include "sdk/notification/LocalNotifications.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"

namespace {
engine::Ref<ExternalManager> instance;

using sdk::native::ActivityArg;

// The whole text has to be one number in int range: "2" gives 2, while "", " 2", "2x" and an
// overflowing number give nothing.
std::optional<int> ReadInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "yyyyMMddHHmmss.png", or "yyyyMMddHHmmss_1.png" ... when a photo of the same second is there.
std::filesystem::path FreePhotoName(const std::filesystem::path& folder, const std::string& stamp) {
  std::filesystem::path path = folder / (stamp + ".png");
  for (int n = 1; std::filesystem::exists(path); ++n) path = folder / (stamp + "_" + std::to_string(n) + ".png");
  return path;
}

// Closing before the test matters: buffered bytes may reach the disk only then, and a full disk
// would otherwise pass for success. A failed open leaves the stream in its failed state, so it is
// reported by the same test.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}
}  // namespace

ExternalManager* ExternalManager::Instance() { return engine::CachedInstance(instance); }

const engine::HandlerTable& ExternalManager::Handlers() const {
  // These names must stay equal to the callback names passed as text in the CallHelper calls
  // below; the compiler does not notice when one side is renamed.
  static const auto table = engine::MakeHandlers<ExternalManager>(
      {{"GetPictureCallback", &ExternalManager::GetPictureCallback},
       {"CheckPermissionCallback", &ExternalManager::CheckPermissionCallback},
       {"GetPermissionCallback", &ExternalManager::GetPermissionCallback},
       {"DeviceAudioStateCallback", &ExternalManager::DeviceAudioStateCallback},
       {"ConfirmBoxCallback", &ExternalManager::ConfirmBoxCallback}});
  return table;
}

// The names are copied into strings and the arguments moved into the task, because it may run
// after this method has returned and the caller's data is gone.
void ExternalManager::CallHelper(const char* className, const char* method, std::vector<sdk::native::JavaArg> args) {
  auto& world = sdk::native::JavaWorld::Get();
  cls = world.FindClass(className);
  // The task carries its own class and arguments; a failure is raised on the UI thread, where the
  // world catches and logs it, and the game gets no answer.
  world.RunOnUiThread([className = std::string(className), method = std::string(method), args = std::move(args)] {
    auto helper = sdk::native::JavaWorld::Get().FindClass(className);
    if (!helper) throw sdk::native::JavaException("ClassNotFoundException: " + className);
    const auto object = helper->GetInstance();
    if (!object) throw sdk::native::JavaException(className + ".getInstance gave no instance");
    object->Call(method, args);
  });
}

void ExternalManager::OpenURL(bool /*popup*/, std::string_view url) { engine::Application::OpenURL(url); }

void ExternalManager::ShareImage(const engine::Texture2D& texture, const std::string& message) {
  const std::filesystem::path path = std::filesystem::path(engine::Application::temporaryCachePath) / "Picture.png";
  std::error_code error;
  // The error is not looked at: without the folder WriteFile fails, and that ends the share.
  std::filesystem::create_directories(path.parent_path(), error);
  if (!WriteFile(path, texture.EncodeToPNG())) {
    engine::Log::Error("ShareImage: cannot write " + path.string());
    return;
  }
  // The helper gets only the path, so the file must be complete and closed before this call.
  CallHelper(sdk::native::kMediaManager, "ShareImage", {ActivityArg{}, path.string(), message});
}

void ExternalManager::ShareVideo(const std::string& path, const std::string& message) {
  CallHelper(sdk::native::kMediaManager, "ShareVideo", {ActivityArg{}, path, message});
}

void ExternalManager::GetPictureInGallery() {
  CallHelper(sdk::native::kMediaManager, "OpenGallary", {gameObject()->name(), std::string("GetPictureCallback")});
}

void ExternalManager::GetPictureCallback(const std::string& path) { engine::Log::Info("GetPictureCallback : " + path); }

void ExternalManager::SaveGallary(const engine::Texture2D& texture, const std::string& callbackObj,
                                  const std::string& callbackMethod, engine::GameObject* blocker) {
  // The request is stored before the helper is called, since the answer arrives later and finds
  // its data only here. The picture is held in an object of its own because the caller's texture
  // need not live until then.
  TEX = std::make_shared<engine::Texture2D>(texture);
  OBJ = callbackObj;
  METHOD = callbackMethod;
  BLOCKER = engine::Ref<engine::GameObject>(blocker);
  CallHelper(sdk::native::kMediaManager, "CheckPermission", {gameObject()->name(), std::string("CheckPermissionCallback")});
}

// Only the exact text "1" counts as permission held; any other answer leads to the request, which
// also tells the helper whether the player was asked before.
void ExternalManager::CheckPermissionCallback(const std::string& msg) {
  if (msg == "1") {
    WritePhoto();
    return;
  }
  CallHelper(sdk::native::kMediaManager, "GetPermission",
             {IsRequirePermission(), gameObject()->name(), std::string("GetPermissionCallback")});
}

void ExternalManager::GetPermissionCallback(const std::string& code) {
  const auto read = ReadInt(code);
  if (!read) engine::Log::Warning("GetPermissionCallback: unreadable answer, taken as 0");
  // Stored ahead of the switch, so having asked is remembered whatever the answer was, an
  // unreadable one included.
  SetIsRequirePermission(true);
  // 2 lets the photo be written, 1 and 0 each explain the refusal in a popup, and other numbers do
  // nothing. An unreadable answer ends in the popup of 0.
  switch (read.value_or(0)) {
    case 2:
      WritePhoto();
      break;
    case 1:
      PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_StoragePermissionDenieMessage"),
                                           Localization::Get("UI_Done"), "", {0, 0, -1300}, nullptr, true, false);
      break;
    case 0:
      PopupAdministrator::CreateYesNoPopup(Localization::Get("UI_StoragePermissionDenie_Title"),
                                           Localization::Get("UI_StoragePermissionDenie_Note"),
                                           Localization::Get("UI_Done"), "", {0, 0, -1300}, nullptr, true, false);
      break;
    default:
      break;
  }
}

void ExternalManager::WritePhoto() {
  if (!TEX) {
    engine::Log::Warning("SaveGallary: no picture pending");
    return;
  }
  // The blocker can be null here, for instance when the caller passed none, so it is looked up
  // through the Ref at this moment.
  if (engine::GameObject* blocker = BLOCKER.get()) blocker->SetActive(true);
  const std::vector<std::uint8_t> bytes = TEX->EncodeToPNG();
  // PhotoFolder climbs four levels, so "/a/b/c/d/e" becomes "/a/DCIM/Quillbit"; lexically_normal
  // resolves this on the text alone, without touching the disk. The parts are joined with +
  // because the path operator / would drop the left side when the right one starts with a slash.
  const std::filesystem::path folder =
      std::filesystem::path(sdk::native::JavaWorld::Get().AppFilesFolder() + PhotoFolder).lexically_normal();
  const std::string stamp = BackendManager::DateTimeNow().ToString("yyyyMMddHHmmss");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  bool written = false;
  std::filesystem::path path;
  // A folder that exists already is no error for create_directories; the second test makes sure
  // that the name really is a directory. If either fails, written stays false and the failure
  // branch runs.
  if (!error && std::filesystem::is_directory(folder, error)) {
    path = FreePhotoName(folder, stamp);
    written = WriteFile(path, bytes);
  }
  // On success the callback names travel on to the helper together with the path; this class sends
  // a message itself only on failure, and only when both names are given.
  if (written) {
    RefreshPhotoGallary(path.string(), OBJ, METHOD);
  } else {
    engine::Log::Error("SaveGallary: cannot write the photo in " + folder.string());
    if (!OBJ.empty() && !METHOD.empty()) engine::MainThread::SendEngineMessage(OBJ, METHOD, "fail");
  }
  // Comes last because both branches still read OBJ and METHOD. A repeated permission answer then
  // finds TEX empty and stops at the first check.
  ClearRequest();
}

void ExternalManager::ClearRequest() {
  TEX.reset();
  BLOCKER = engine::Ref<engine::GameObject>();
  OBJ.clear();
  METHOD.clear();
}

void ExternalManager::RefreshPhotoGallary(const std::string& path, const std::string& callbackObj,
                                          const std::string& callbackMethod) {
  CallHelper(sdk::native::kMediaManager, "RefreshPhotoGallary", {ActivityArg{}, path, callbackObj, callbackMethod});
}

void ExternalManager::DeviceAudioState() {
  CallHelper(sdk::native::kAudioCheck, "SetNotification",
             {ActivityArg{}, gameObject()->name(), std::string("DeviceAudioStateCallback")});
}

void ExternalManager::DeviceAudioStateCallback(const std::string& state) {
  if (!ReadInt(state)) engine::Log::Warning("DeviceAudioStateCallback: unreadable answer");
}

void ExternalManager::OpenConfirmMsgBox(const std::string& message, const std::string& buttonText) {
  CallHelper(sdk::native::kNativeMessageBox, "ShowYes",
             {ActivityArg{}, message, buttonText, gameObject()->name(), std::string("ConfirmBoxCallback")});
}

void ExternalManager::ConfirmBoxCallback(const std::string& result) {
  if (!ReadInt(result)) engine::Log::Warning("ConfirmBoxCallback: unreadable answer, taken as -1");
}

// Unlike OpenConfirmMsgBox, the answer is addressed to the caller's own object and method, so it
// does not pass through this class.
void ExternalManager::OpenYesNoMsgBox(const std::string& message, const std::string& yesText,
                                      const std::string& noText, const std::string& callbackObj,
                                      const std::string& callbackMethod) {
  CallHelper(sdk::native::kNativeMessageBox, "ShowYesNo",
             {ActivityArg{}, message, yesText, noText, callbackObj, callbackMethod});
}

int ExternalManager::getSDKInt() { return sdk::native::JavaWorld::Get().SdkInt(); }

void ExternalManager::ShowPreOrderPopup() {
  // The popup's callback can run after this component is gone, so it holds a Ref and asks it again
  // before using CheckPreOrderCallback.
  engine::Ref<ExternalManager> self(this);
  PopupAdministrator::CreatePreorderReward({0, 0, -1200}, 23, [self] {
    if (Pet* pet = PetManager::Create(23, false)) {
      if (QuillbitGenerator* generator = QuillbitGenerator::Instance()) {
        Grid* grid = Grid::Instance();
        // Without a grid the pet starts at a default Vec3; without a generator it is created but
        // gets no AI here.
        generator->CreatePetAI(*pet, grid ? grid->GetMoveValidVector() : engine::Vec3{});
      }
    }
    // Set before Save so that the saved profile already carries the mark.
    if (UserManager::user) UserManager::user->ReceivedPreOrderProduct = true;
    UserManager::Save(true);
    if (ExternalManager* manager = self.get()) {
      // The callback runs once: it is moved out and the member emptied before the call, so a new
      // callback set from inside it is kept. The explicit nullptr is needed because a moved-from
      // std::function has no guaranteed state.
      if (auto callback = std::move(manager->CheckPreOrderCallback)) {
        manager->CheckPreOrderCallback = nullptr;
        callback();
      }
    }
  });
}

void ExternalManager::OnApplicationPause(bool paused) {
  if (paused) {
    SetLocalAlarms();
  } else {
    CancelAllLocalAlarms();
  }
}

void ExternalManager::OnApplicationQuit() { SetLocalAlarms(); }

void ExternalManager::SetLocalAlarms() {
  // Clearing first means a pause followed by a quit does not leave two sets, and the early returns
  // below leave no old reminders behind.
  CancelAllLocalAlarms();
  if (!BackendManager::IsConnectedInternet() || !UserManager::IsReceiveAlarm()) return;
  // A profile with fewer than two cleared quests gets no reminders at all.
  if (!UserManager::user || UserManager::user->ClearedQuestList.size() < 2) return;
  for (AlarmType type : {AlarmType::Day7, AlarmType::Day15, AlarmType::Day30, AlarmType::CompleteAutoQuest,
                         AlarmType::DailyReward})
    SetLocalAlarm(type);
  if (UserManager::IsClearedTutorial(46)) SetLocalAlarm(AlarmType::ValidPetAction);
}

void ExternalManager::CancelAllLocalAlarms() { sdk::LocalNotifications::ClearAll(); }

void ExternalManager::SetLocalAlarm(AlarmType type) {
  const std::int64_t wait = ExternalCV::GetLocalAlarmWaitTime(type);
  // A wait already run out (an automatic quest past its end) would fire at once: skipped like none.
  if (wait <= 0) return;
  // The type's number serves as the notification id, and the wait goes from seconds to
  // milliseconds: 1801 becomes 1801000. The texts are fixed now, so a later language change shows
  // only after the next scheduling.
  sdk::LocalNotifications::Schedule(static_cast<int>(type), wait * 1000, ExternalCV::GetLocalAlarmTitle(type),
                                    ExternalCV::GetLocalAlarmDescription(type), {0, 254, 111, 255}, true, true, true,
                                    "", "", "default", {});
}

bool ExternalManager::IsRequirePermission() { return engine::CheckedPrefs::GetInt("IsRequirePermission") > 0; }

void ExternalManager::SetIsRequirePermission(bool value) {
  engine::CheckedPrefs::SetInt("IsRequirePermission", value ? 1 : 0);
}
