#include "sdk/native/JavaWorld.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "sdk/native/HelperLibrary.h"

namespace sdk::native {

JavaWorld& JavaWorld::Get() {
  static JavaWorld world;
  return world;
}

JavaWorld::JavaWorld() {
  ui_ = std::thread([this] { UiLoop(); });
  Reset(std::filesystem::temp_directory_path().string());
}

JavaWorld::~JavaWorld() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  ui_.join();
}

void JavaWorld::Reset(const std::string& dataFolder) {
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
  RegisterHelperLibrary(classes_);
}

void JavaWorld::RegisterClass(const std::string& name, JavaMethods methods) {
  std::lock_guard lock(mutex_);
  classes_[name] = std::move(methods);
}

void JavaWorld::RemoveClass(const std::string& name) {
  std::lock_guard lock(mutex_);
  classes_.erase(name);
}

std::optional<JavaClass> JavaWorld::FindClass(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (!classes_.contains(name)) return std::nullopt;
  return JavaClass(*this, name);
}

void JavaWorld::RunOnUiThread(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

void JavaWorld::UiLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    if (stop_ && tasks_.empty()) return;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    lock.unlock();
    // An error escaping a UI-thread task would end the app's process: it stops here.
    try {
      task();
    } catch (const std::exception& error) {
      // Logged on the main thread: log listeners are game code.
      engine::MainThread::Post([text = std::string("UI thread: ") + error.what()] { engine::Log::Error(text); });
      std::lock_guard errors(mutex_);
      errors_.push_back(error.what());
    }
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

void JavaWorld::Flush() {
  std::vector<LateAnswer> due;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
    for (auto it = late_.begin(); it != late_.end();) {
      if (--it->flushes <= 0) {
        due.push_back(std::move(*it));
        it = late_.erase(it);
      } else {
        ++it;
      }
    }
  }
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
  std::lock_guard lock(mutex_);
  ++finish_;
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

std::string JavaWorld::AppFilesFolder() const {
  return (std::filesystem::path(SharedStorageRoot()) / "Android/data/com.quillbit.house/files").string();
}

std::vector<JavaCall> JavaWorld::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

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
      late_.push_back({outcome->polls, object, method, text});
      return;
    }
    case sdk::ScriptedOutcomeKind::Throw:
      throw JavaException(outcome->code);
    case sdk::ScriptedOutcomeKind::Answer:
      engine::MainThread::SendEngineMessage(object, method, outcome->message.empty() ? text : outcome->message);
      return;
    default:
      engine::MainThread::SendEngineMessage(object, method, text);
  }
}

void JavaWorld::Invoke(const JavaCall& call) {
  JavaMethods methods;
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    const auto found = classes_.find(call.className);
    if (found == classes_.end()) throw JavaException("ClassNotFoundException: " + call.className);
    methods = found->second;
  }
  methods(*this, call);
}

std::optional<JavaObject> JavaClass::GetInstance() const {
  if (!world_->FindClass(name_)) throw JavaException("ClassNotFoundException: " + name_);
  const auto dot = name_.rfind('.');
  if (const auto outcome = world_->NextOutcome(name_.substr(dot == std::string::npos ? 0 : dot + 1) + ".getInstance")) {
    if (outcome->kind == sdk::ScriptedOutcomeKind::Throw) throw JavaException(outcome->code);
    if (outcome->kind == sdk::ScriptedOutcomeKind::Empty) return std::nullopt;
  }
  return JavaObject(*world_, name_);
}

void JavaObject::Call(const std::string& method, std::vector<JavaArg> args) const {
  world_->Invoke(JavaCall{className_, method, std::move(args)});
}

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

}  // namespace sdk::native
