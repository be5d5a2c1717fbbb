/*
 * Queues callables from other threads under a mutex and runs them in posting order when Drain is
 * called. SendEngineMessage uses the same queue, so its target is looked up when the work runs,
 * not when it is posted.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::mutex& QueueMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

void MainThread::SendEngineMessage(std::string objectName, std::string method, std::string text) {
  Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
      Log::Warning("engine message " + method + " dropped: no object named '" + objectName + "'");
      return;
    }
    target->SendMessage(method, text);
  });
}

void MainThread::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(QueueMutex());
    if (Queue().empty()) return;
    // Swapping the queue out lets the items run without the lock, so an item may call Post; what
    // it adds waits for the next Drain.
    work.swap(Queue());
  }
  for (auto& item : work) {
    // A standard exception from one item is reported and the rest still run.
    try {
      item();
    } catch (const std::exception& e) {
      ReportException(std::string("main-thread work: ") + e.what(), "MainThread");
    }
  }
}

void MainThread::Clear() {
  std::lock_guard lock(QueueMutex());
  Queue().clear();
}

}  // namespace engine
