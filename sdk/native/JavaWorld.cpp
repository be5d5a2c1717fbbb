/*
 * Keeps a table of Java classes as callable handlers and routes calls on objects to them. A caller
 * finds a class, gets an object from GetInstance or NewObject, and JavaObject::Call goes through
 * Invoke, which records the call and runs the handler on the calling thread. Handlers reply
 * through Answer, which takes the next scripted outcome and then sends an engine message, parks it
 * in late_ for a later Flush, drops it or throws. One mutex guards the shared state; it is not
 * recursive, so handlers and outgoing messages run without it.
 */
#include "sdk/native/JavaWorld.h"

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "sdk/crosspromo/PromoLibrary.h"
#include "sdk/native/HelperLibrary.h"

namespace sdk::native {
namespace {

// Wraps a handler without a result so that both kinds fit one table. The caller gets an empty
// JavaValue, which BoolValue reads as false and TextValue as empty text.
JavaValueMethods Returning(JavaMethods methods) {
  return [methods = std::move(methods)](JavaWorld& world, const JavaCall& call) -> JavaValue {
    methods(world, call);
    return {};
  };
}

std::string ShortName(const std::string& className) {
  const auto dot = className.rfind('.');
  return className.substr(dot == std::string::npos ? 0 : dot + 1);
}

}  // namespace

JavaWorld& JavaWorld::Get() {
  static JavaWorld world;
  return world;
}

JavaWorld::JavaWorld() {
  // An error escaping a UI-thread task would end the app's process: it stops at the task.
  ui_ = std::make_unique<sdk::TaskThread>([this](const std::exception& error) {
    // Logged on the main thread: log listeners are game code.
    engine::MainThread::Post([text = std::string("UI thread: ") + error.what()] { engine::Log::Error(text); });
    std::lock_guard errors(mutex_);
    errors_.push_back(error.what());
  });
  // Comes after ui_ is made, because Reset starts with a Flush that waits on that thread.
  Reset(std::filesystem::temp_directory_path().string());
}

// The thread goes first by hand: ui_ is declared before the tables and lists, so by default they
// would be destroyed while a task could still use them.
JavaWorld::~JavaWorld() { ui_.reset(); }

void JavaWorld::Reset(const std::string& dataFolder) {
  // Runs before the lock is taken, since Flush and the tasks it waits for lock mutex_ themselves.
  // An answer due at this flush is still sent; one with more flushes to go is dropped by
  // late_.clear().
  Flush();
  std::lock_guard lock(mutex_);
  classes_.clear();
  script_.Clear();
  calls_.clear();
  errors_.clear();
  late_.clear();
  sdkInt_ = 30;
  moveTaskToBack_ = 0;
  finish_ = 0;
  storagePermission_ = false;
  channels_.clear();
  sharedRoot_ = (std::filesystem::path(dataFolder) / "shared").string();
  std::map<std::string, JavaMethods> helpers;
  RegisterHelperLibrary(helpers);
  for (auto& [name, methods] : helpers) classes_[name] = Returning(std::move(methods));
  classes_[sdk::crosspromo::kPromoClass] = sdk::crosspromo::PromoLibrary::Methods();
}

void JavaWorld::RegisterClass(const std::string& name, JavaMethods methods) {
  std::lock_guard lock(mutex_);
  classes_[name] = Returning(std::move(methods));
}

void JavaWorld::RegisterValueClass(const std::string& name, JavaValueMethods methods) {
  std::lock_guard lock(mutex_);
  classes_[name] = std::move(methods);
}

void JavaWorld::RemoveClass(const std::string& name) {
  std::lock_guard lock(mutex_);
  classes_.erase(name);
}

// The JavaClass holds only the name, not the handler, so a class removed afterwards makes its
// GetInstance and NewObject throw.
std::optional<JavaClass> JavaWorld::FindClass(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (!classes_.contains(name)) return std::nullopt;
  return JavaClass(*this, name);
}

void JavaWorld::RunOnUiThread(std::function<void()> task) { ui_->Post(std::move(task)); }

void JavaWorld::Flush() {
  // Waiting first means that answers parked by tasks already queued are counted in this very
  // flush.
  ui_->WaitIdle();
  std::vector<LateAnswer> due;
  {
    std::lock_guard lock(mutex_);
    for (auto it = late_.begin(); it != late_.end();) {
      // Late(1) drops to 0 and is sent now; Late(2) drops to 1 and goes out at the next flush.
      if (--it->flushes <= 0) {
        due.push_back(std::move(*it));
        it = late_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Sent after the lock is released, in the order in which the answers were parked.
  for (auto& answer : due) engine::MainThread::SendEngineMessage(answer.object, answer.method, answer.text);
}

int JavaWorld::SdkInt() const {
  std::lock_guard lock(mutex_);
  return sdkInt_;
}
void JavaWorld::SetSdkInt(int value) {
  std::lock_guard lock(mutex_);
  sdkInt_ = value;
}
void JavaWorld::MoveTaskToBack() {
  std::lock_guard lock(mutex_);
  ++moveTaskToBack_;
}
void JavaWorld::Finish() {
  {
    std::lock_guard lock(mutex_);
    ++finish_;
  }
  engine::Application::Quit();  // the activity ends, and the app's process with it
}
int JavaWorld::moveTaskToBackCount() const {
  std::lock_guard lock(mutex_);
  return moveTaskToBack_;
}
int JavaWorld::finishCount() const {
  std::lock_guard lock(mutex_);
  return finish_;
}

void JavaWorld::SetStoragePermission(bool held) {
  std::lock_guard lock(mutex_);
  storagePermission_ = held;
}
bool JavaWorld::StoragePermission() const {
  std::lock_guard lock(mutex_);
  return storagePermission_;
}
void JavaWorld::AddChannel(const std::string& id) {
  std::lock_guard lock(mutex_);
  // A channel added twice keeps its first place and is listed once.
  if (std::find(channels_.begin(), channels_.end(), id) == channels_.end()) channels_.push_back(id);
}
std::vector<std::string> JavaWorld::Channels() const {
  std::lock_guard lock(mutex_);
  return channels_;
}

std::string JavaWorld::SharedStorageRoot() const {
  std::lock_guard lock(mutex_);
  return sharedRoot_;
}

// For the data folder "/tmp" this gives "/tmp/shared/Android/data/com.quillbit.house/files".
// SharedStorageRoot takes the lock, so it must not be held here.
std::string JavaWorld::AppFilesFolder() const {
  return (std::filesystem::path(SharedStorageRoot()) / "Android/data/com.quillbit.house/files").string();
}

std::vector<JavaCall> JavaWorld::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Filters a copy by method name alone, so equally named methods of different classes come back
// together.
std::vector<JavaCall> JavaWorld::CallsTo(const std::string& method) const {
  std::vector<JavaCall> found;
  for (auto& call : Calls())
    if (call.method == method) found.push_back(call);
  return found;
}

std::vector<std::string> JavaWorld::Errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

std::optional<sdk::ScriptedOutcome> JavaWorld::NextOutcome(const std::string& scriptKey) {
  std::lock_guard lock(mutex_);
  return script_.Next(scriptKey);
}

// Takes one outcome from the script for each call, so a handler that has already used NextOutcome
// for the same key would use up two. The caller must not hold mutex_.
void JavaWorld::Answer(const std::string& scriptKey, const std::string& object, const std::string& method,
                       const std::string& text) {
  const auto outcome = NextOutcome(scriptKey);
  if (!outcome) {
    engine::MainThread::SendEngineMessage(object, method, text);
    return;
  }
  switch (outcome->kind) {
    case sdk::ScriptedOutcomeKind::Never:
      return;
    case sdk::ScriptedOutcomeKind::Late: {
      std::lock_guard lock(mutex_);
      // Parks the handler's own text; Flush counts the number down and sends it.
      late_.push_back({outcome->polls, object, method, text});
      return;
    }
    case sdk::ScriptedOutcomeKind::Throw:
      // Passes up through the handler and Invoke to whoever made the Java call.
      throw JavaException(outcome->code);
    case sdk::ScriptedOutcomeKind::Answer:
      // A scripted answer without text falls back to the handler's own.
      engine::MainThread::SendEngineMessage(object, method, outcome->message.empty() ? text : outcome->message);
      return;
    default:
      engine::MainThread::SendEngineMessage(object, method, text);
  }
}

// Records the call before the lookup, so a call to a missing class is listed too. The handler is
// copied out and run without the lock: it may call Answer or NextOutcome, which lock mutex_, and
// it survives a RemoveClass made meanwhile.
JavaValue JavaWorld::Invoke(const JavaCall& call) {
  JavaValueMethods methods;
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    const auto found = classes_.find(call.className);
    if (found == classes_.end()) throw JavaException("ClassNotFoundException: " + call.className);
    methods = found->second;
  }
  return methods(*this, call);
}

// Tells two failures apart: a missing class or a scripted Throw raises an exception, while a
// scripted Empty returns no object. Other outcomes are taken and the object is given as usual.
std::optional<JavaObject> JavaClass::GetInstance() const {
  if (!world_->FindClass(name_)) throw JavaException("ClassNotFoundException: " + name_);
  if (const auto outcome = world_->NextOutcome(ShortName(name_) + ".getInstance")) {
    if (outcome->kind == sdk::ScriptedOutcomeKind::Throw) throw JavaException(outcome->code);
    if (outcome->kind == sdk::ScriptedOutcomeKind::Empty) return std::nullopt;
  }
  return JavaObject(*world_, name_);
}

// Unlike GetInstance it has no empty result, so a scripted Empty still yields an object.
JavaObject JavaClass::NewObject() const {
  if (!world_->FindClass(name_)) throw JavaException("ClassNotFoundException: " + name_);
  if (const auto outcome = world_->NextOutcome(ShortName(name_) + ".<init>");
      outcome && outcome->kind == sdk::ScriptedOutcomeKind::Throw)
    throw JavaException(outcome->code);
  return JavaObject(*world_, name_);
}

JavaValue JavaObject::Call(const std::string& method, std::vector<JavaArg> args) const {
  return world_->Invoke(JavaCall{className_, method, std::move(args)});
}

// The type must match exactly, with no conversion, and a mismatch is reported as a missing method
// because Java finds methods by signature. The reference points into the call and lives no longer
// than it.
const std::string& TextArg(const JavaCall& call, std::size_t index) {
  if (index >= call.args.size() || !std::holds_alternative<std::string>(call.args[index]))
    throw JavaException("NoSuchMethodError: " + call.className + "." + call.method);
  return std::get<std::string>(call.args[index]);
}

bool BoolArg(const JavaCall& call, std::size_t index) {
  if (index >= call.args.size() || !std::holds_alternative<bool>(call.args[index]))
    throw JavaException("NoSuchMethodError: " + call.className + "." + call.method);
  return std::get<bool>(call.args[index]);
}

int IntArg(const JavaCall& call, std::size_t index) {
  if (index >= call.args.size() || !std::holds_alternative<int>(call.args[index]))
    throw JavaException("NoSuchMethodError: " + call.className + "." + call.method);
  return std::get<int>(call.args[index]);
}

// Text is not converted: a returned "true" reads as false.
bool BoolValue(const JavaValue& value) {
  const bool* flag = std::get_if<bool>(&value);
  return flag && *flag;
}

std::string TextValue(const JavaValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

}  // namespace sdk::native
