#pragma once
// The developer's native helper library (MediaManager, AudioCheck, NativeMessageBox) and the app's
// notification-channel creator, as classes of the Java world. Each answer goes to the object and
// method the call named, as an engine message sent from the UI thread.
#include <functional>
#include <map>
#include <string>

namespace sdk::native {

struct JavaCall;
class JavaWorld;

inline constexpr const char* kMediaManager = "com.olvaro.androidtool.MediaManager";
inline constexpr const char* kAudioCheck = "com.olvaro.androidtool.AudioCheck";
inline constexpr const char* kNativeMessageBox = "com.olvaro.androidtool.NativeMessageBox";
inline constexpr const char* kNotiChannelCreator =
    "com.corvinex.quillbithouse.notification_channel_controller.NotiChannelCreator";

void RegisterHelperLibrary(std::map<std::string, std::function<void(JavaWorld&, const JavaCall&)>>& classes);

}  // namespace sdk::native
