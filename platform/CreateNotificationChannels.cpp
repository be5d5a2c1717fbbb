/*
 * Hands the activity to the plug-in's channel creator, which does the registering on the Java
 * side. Off Android it does nothing. A missing class, a missing instance or a Java exception from
 * the two calls is logged, and the scene goes on without this registration.
 */
#include "platform/CreateNotificationChannels.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "sdk/native/HelperLibrary.h"
#include "sdk/native/JavaWorld.h"

void CreateNotificationChannels::Start() {
  if (engine::Application::platform != engine::RuntimePlatform::Android) return;
  auto& world = sdk::native::JavaWorld::Get();
  const auto creator = world.FindClass(sdk::native::kNotiChannelCreator);
  if (!creator) {
    engine::Log::Error(std::string("CreateNotificationChannels: no plug-in class ") + sdk::native::kNotiChannelCreator);
    return;
  }
  try {
    const auto instance = creator->GetInstance();
    if (!instance) {
      engine::Log::Error("CreateNotificationChannels: the plug-in gave no instance");
      return;
    }
    instance->Call("createNotificationChannels", {sdk::native::ActivityArg{}});
  } catch (const sdk::native::JavaException& error) {
    engine::Log::Error(std::string("CreateNotificationChannels: ") + error.what());
  }
}
