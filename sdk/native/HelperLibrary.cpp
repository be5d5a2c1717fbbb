/*
 * Plays the Java side of four helper classes: each handler picks a branch by method name, reads
 * the arguments it needs and works out a reply. RegisterHelperLibrary files the handlers under
 * their full class names, and JavaWorld::Reset takes them into its class table, so calls reach
 * them through JavaWorld::Invoke. Replies leave through JavaWorld::Answer under the name built by
 * Key, which lets a script replace, delay or drop them. An unknown method or an argument of the
 * wrong type ends in a JavaException.
 */
#include "sdk/native/HelperLibrary.h"

#include <filesystem>

#include "sdk/native/JavaWorld.h"

namespace sdk::native {
namespace {

// Drops the package so the result matches script names: "a.b.MediaManager" with method
// "OpenGallary" gives "MediaManager.OpenGallary". A class name without a dot is kept whole.
std::string Key(const JavaCall& call) {
  const auto dot = call.className.rfind('.');
  return call.className.substr(dot == std::string::npos ? 0 : dot + 1) + "." + call.method;
}

void MediaManager(JavaWorld& world, const JavaCall& call) {
  const std::string key = Key(call);
  if (call.method == "ShareImage" || call.method == "ShareVideo") {
    // Read only for the check, since TextArg throws on an absent or non-text argument. Sharing
    // sends no answer, so the outcome is taken by hand below and only a scripted Throw has an
    // effect.
    TextArg(call, 1);
    TextArg(call, 2);
    if (auto outcome = world.NextOutcome(key); outcome && outcome->kind == ScriptedOutcomeKind::Throw)
      throw JavaException(outcome->code);
  } else if (call.method == "OpenGallary") {
    world.Answer(key, TextArg(call, 0), TextArg(call, 1), world.SharedStorageRoot() + "/DCIM/Camera/picked.png");
  } else if (call.method == "CheckPermission") {
    world.Answer(key, TextArg(call, 0), TextArg(call, 1), world.StoragePermission() ? "1" : "0");
  } else if (call.method == "GetPermission") {
    BoolArg(call, 0);
    // Granted before the answer, so the permission is held even when a script delays or drops the
    // reply.
    world.SetStoragePermission(true);
    world.Answer(key, TextArg(call, 1), TextArg(call, 2), "2");
  } else if (call.method == "RefreshPhotoGallary") {
    // The media scanner registers a file that lies in the shared storage.
    const std::filesystem::path path = TextArg(call, 1);
    std::error_code error;
    const auto shared = std::filesystem::weakly_canonical(world.SharedStorageRoot(), error);
    const auto file = std::filesystem::weakly_canonical(path, error);
    // The added slash keeps a sibling out: with the root "/tmp/shared", "/tmp/shared2/a.png" does
    // not match. Canonical paths have ".." resolved, so "/tmp/shared/../a.png" does not match
    // either.
    const bool inShared = !error && file.string().rfind(shared.string() + "/", 0) == 0;
    const bool ok = inShared && std::filesystem::is_regular_file(file, error);
    world.Answer(key, TextArg(call, 2), TextArg(call, 3), ok ? "success" : "fail");
  } else {
    throw JavaException("NoSuchMethodError: " + call.className + "." + call.method);
  }
}

void AudioCheck(JavaWorld& world, const JavaCall& call) {
  if (call.method != "SetNotification") throw JavaException("NoSuchMethodError: " + call.className + "." + call.method);
  world.Answer(Key(call), TextArg(call, 1), TextArg(call, 2), "2");  // ringer mode normal
}

void NativeMessageBox(JavaWorld& world, const JavaCall& call) {
  if (call.method == "ShowYes") {
    TextArg(call, 1);
    TextArg(call, 2);
    world.Answer(Key(call), TextArg(call, 3), TextArg(call, 4), "1");
  } else if (call.method == "ShowYesNo") {
    TextArg(call, 1);
    TextArg(call, 2);
    TextArg(call, 3);
    world.Answer(Key(call), TextArg(call, 4), TextArg(call, 5), "1");
  } else {
    throw JavaException("NoSuchMethodError: " + call.className + "." + call.method);
  }
}

void NotiChannelCreator(JavaWorld& world, const JavaCall& call) {
  if (call.method != "createNotificationChannels")
    throw JavaException("NoSuchMethodError: " + call.className + "." + call.method);
  // A scripted Throw leaves before the channel is added; no answer is sent in either case.
  if (auto outcome = world.NextOutcome(Key(call)); outcome && outcome->kind == ScriptedOutcomeKind::Throw)
    throw JavaException(outcome->code);
  world.AddChannel("default");
}

}  // namespace

void RegisterHelperLibrary(std::map<std::string, std::function<void(JavaWorld&, const JavaCall&)>>& classes) {
  classes[kMediaManager] = MediaManager;
  classes[kAudioCheck] = AudioCheck;
  classes[kNativeMessageBox] = NativeMessageBox;
  classes[kNotiChannelCreator] = NotiChannelCreator;
}

}  // namespace sdk::native
