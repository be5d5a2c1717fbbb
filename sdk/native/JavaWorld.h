#pragma once
// A small stand-in for the phone's Java side: classes by name with a static getInstance, the current
// activity with its UI thread, the system's build level, and a record of every call made, in order.
//
// The UI thread is a real thread that runs tasks in the order they were handed over. `Flush()` waits
// until it is idle, so a test can hand work over, flush, and then step the engine to receive the
// answers the classes sent back as engine messages.
//
// Each call `Class.method` takes its next outcome from the world's CallScript:
//   Answer(text)  the class answers with that text instead of its own
//   Never         the call is made and nothing is answered
//   Late(n)       the real answer, held back until the n-th later Flush
//   Throw(what)   the call throws on the UI thread (the world catches it there and logs it)
// Scripts name a class by its last part ("MediaManager.CheckPermission"). A class removed with
// `RemoveClass` cannot be found; "Class.getInstance" scripted Empty gives no instance.
//
// Libraries that are objects rather than singletons are made with `NewObject()` (no arguments) and
// answer through return values; the game hands them a `JavaProxy` as its listener, which they call
// back on threads of their own.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "sdk/common/CallScript.h"
#include "sdk/common/TaskThread.h"

namespace sdk::native {

// The activity handed to a call; it names the app's folders on the phone.
struct ActivityArg {
  bool operator==(const ActivityArg&) const = default;
};
class JavaProxy;
using JavaArg = std::variant<ActivityArg, std::string, bool, std::vector<std::string>, int, std::shared_ptr<JavaProxy>>;
// What a call returns: nothing, a boolean or a text.
using JavaValue = std::variant<std::monostate, bool, std::string>;

// A game-side object that implements a Java interface (a listener), called by a library by method
// name. The library may call it from any of its threads.
class JavaProxy {
 public:
  explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~JavaProxy() = default;
  const std::string& interfaceName() const { return interfaceName_; }
  virtual void Invoke(const std::string& method, const std::vector<JavaArg>& args) = 0;

 private:
  std::string interfaceName_;
};

struct JavaCall {
  std::string className;
  std::string method;
  std::vector<JavaArg> args;
};

// What a Java call raised.
struct JavaException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JavaWorld;

// One class's methods: (world, method, arguments) → the answer to send, if any. A handler sends its
// answers through `world.Answer`, so scripts apply to them.
using JavaMethods = std::function<void(JavaWorld&, const JavaCall&)>;
// The same for classes whose methods return a value.
using JavaValueMethods = std::function<JavaValue(JavaWorld&, const JavaCall&)>;

class JavaObject {
 public:
  // Calls a method on the instance and gives what it returned; throws JavaException when the
  // method throws.
  JavaValue Call(const std::string& method, std::vector<JavaArg> args = {}) const;
  const std::string& className() const { return className_; }

 private:
  friend class JavaClass;
  JavaObject(JavaWorld& world, std::string className) : world_(&world), className_(std::move(className)) {}
  JavaWorld* world_;
  std::string className_;
};

class JavaClass {
 public:
  // The class's static getInstance(); nothing when it gives none. Throws when scripted to.
  std::optional<JavaObject> GetInstance() const;
  // `new Class()`; throws when the class is gone or "Class.<init>" is scripted to throw.
  JavaObject NewObject() const;
  const std::string& name() const { return name_; }

 private:
  friend class JavaWorld;
  JavaClass(JavaWorld& world, std::string name) : world_(&world), name_(std::move(name)) {}
  JavaWorld* world_;
  std::string name_;
};

class JavaWorld {
 public:
  // The process's one Java world.
  static JavaWorld& Get();

  // Back to a fresh world: the helper classes registered, nothing recorded, no scripts, SDK level 30,
  // the shared storage under `dataFolder`. Waits for the UI thread first.
  void Reset(const std::string& dataFolder);

  void RegisterClass(const std::string& name, JavaMethods methods);
  void RegisterValueClass(const std::string& name, JavaValueMethods methods);
  void RemoveClass(const std::string& name);
  // The class by name; nothing when the world has no such class.
  std::optional<JavaClass> FindClass(const std::string& name);

  // The current activity's runOnUiThread: queues the task for the UI thread and returns at once.
  void RunOnUiThread(std::function<void()> task);
  // Waits until the UI thread has run everything handed to it; then releases late answers that are due.
  void Flush();

  // android.os.Build$VERSION.SDK_INT
  int SdkInt() const;
  void SetSdkInt(int value);
  void MoveTaskToBack();
  void Finish();
  int moveTaskToBackCount() const;
  int finishCount() const;

  // The shared storage root ("/storage/emulated/0" on a phone) and the app's private files folder
  // four folders below it, where the app's persistent data lives on the phone.
  std::string SharedStorageRoot() const;
  std::string AppFilesFolder() const;

  // Whether the app holds the storage permission (the helper's CheckPermission reads it, its
  // GetPermission grants it); not held in a fresh world.
  void SetStoragePermission(bool held);
  bool StoragePermission() const;
  // Notification channels the app created, in order.
  void AddChannel(const std::string& id);
  std::vector<std::string> Channels() const;

  sdk::LockedCallScript Script() { return {mutex_, script_}; }
  // Every call made on an instance, in order (getInstance calls are not listed).
  std::vector<JavaCall> Calls() const;
  std::vector<JavaCall> CallsTo(const std::string& method) const;
  std::vector<std::string> Errors() const;

  // For class handlers: the answer to (object, method), after the call's script. `scriptKey` is the
  // "Class.method" the call was made as.
  void Answer(const std::string& scriptKey, const std::string& object, const std::string& method,
              const std::string& text);
  std::optional<sdk::ScriptedOutcome> NextOutcome(const std::string& scriptKey);

  ~JavaWorld();

 private:
  friend class JavaObject;
  friend class JavaClass;
  JavaWorld();
  JavaValue Invoke(const JavaCall& call);

  mutable std::mutex mutex_;
  std::unique_ptr<sdk::TaskThread> ui_;

  std::map<std::string, JavaValueMethods> classes_;
  sdk::CallScript script_;
  std::vector<JavaCall> calls_;
  std::vector<std::string> errors_;
  struct LateAnswer {
    int flushes;
    std::string object, method, text;
  };
  std::vector<LateAnswer> late_;
  int sdkInt_ = 30;
  int moveTaskToBack_ = 0;
  int finish_ = 0;
  std::string sharedRoot_;
  bool storagePermission_ = false;
  std::vector<std::string> channels_;
};

// Reads a call's argument of one kind; throws JavaException on a wrong signature.
const std::string& TextArg(const JavaCall& call, std::size_t index);
bool BoolArg(const JavaCall& call, std::size_t index);
int IntArg(const JavaCall& call, std::size_t index);
// A returned value of one kind: false or empty text when the method returned something else.
bool BoolValue(const JavaValue& value);
std::string TextValue(const JavaValue& value);

}  // namespace sdk::native
