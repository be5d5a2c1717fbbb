#pragma once
// The bridge to the phone: the developer's native helper library (sharing, the gallery, the storage
// permission, the audio state, native message boxes), the system's build level, the thanks reward,
// the local reminders scheduled on pause and withdrawn on resume, and outside links.
//
// Every helper call hops to the phone's UI thread with its own class handle and arguments; the
// caller never waits. Answers come back as engine messages addressed to this object by its name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/AlarmType.h"
#include "sdk/native/JavaWorld.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

class ExternalManager : public engine::Component {
 public:
  static ExternalManager* Instance();
  const engine::HandlerTable& Handlers() const override;

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // ---- Outside links: works without an instance. popup is accepted and not used.
  static void OpenURL(bool popup, std::string_view url);

  // ---- Sharing and the gallery.
  // Writes "Picture.png" in the temporary cache folder (replacing an older one) and shares it.
  void ShareImage(const engine::Texture2D& texture, const std::string& message);
  void ShareVideo(const std::string& path, const std::string& message);
  void GetPictureInGallery();
  // Saves the picture in the phone's photo folder once the storage permission is settled; the
  // caller gets one engine message callbackObj.callbackMethod with "success" or a failure text, or
  // none when the permission is refused. A later request replaces a pending one.
  void SaveGallary(const engine::Texture2D& texture, const std::string& callbackObj, const std::string& callbackMethod,
                   engine::GameObject* blocker);
  void RefreshPhotoGallary(const std::string& path, const std::string& callbackObj, const std::string& callbackMethod);

  // Answers of the helper library.
  void GetPictureCallback(const std::string& path);
  void CheckPermissionCallback(const std::string& msg);
  void GetPermissionCallback(const std::string& code);
  void DeviceAudioStateCallback(const std::string& state);
  void ConfirmBoxCallback(const std::string& result);

  // ---- Device.
  void DeviceAudioState();
  void OpenConfirmMsgBox(const std::string& message, const std::string& buttonText);
  void OpenYesNoMsgBox(const std::string& message, const std::string& yesText, const std::string& noText,
                       const std::string& callbackObj, const std::string& callbackMethod);
  static int getSDKInt();

  // ---- The thanks reward: pet 23, once per profile.
  void ShowPreOrderPopup();
  std::function<void()> CheckPreOrderCallback;

  // ---- Local reminders.
  void SetLocalAlarms();
  void CancelAllLocalAlarms();
  void SetLocalAlarm(AlarmType type);

  // True once the player has been asked for the storage permission.
  static bool IsRequirePermission();
  static void SetIsRequirePermission(bool value);

  // The pending gallery-save request.
  std::shared_ptr<engine::Texture2D> TEX;
  std::string OBJ;
  std::string METHOD;
  engine::Ref<engine::GameObject> BLOCKER;

  // The helper class of the latest call.
  static inline std::optional<sdk::native::JavaClass> cls;

  static constexpr const char* PhotoFolder = "/../../../../DCIM/Quillbit";

 private:
  void CallHelper(const char* className, const char* method, std::vector<sdk::native::JavaArg> args);
  void WritePhoto();
  void ClearRequest();
};
