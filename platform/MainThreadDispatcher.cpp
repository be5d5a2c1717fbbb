/*
 * Holds a locked queue of actions that any thread may fill and that one component empties on the
 * main thread in Update. Both enqueue forms end in the same queue; a routine is wrapped in an
 * action that starts it on the dispatcher. The dispatcher registers itself in Awake and
 * unregisters in OnDestroy, so creation only has to find or add the component.
 */
#include "platform/MainThreadDispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

engine::Ref<MainThreadDispatcher> MainThreadDispatcher::m_instance;

namespace {

std::mutex& QueueLock() {
  static std::mutex lock;
  return lock;
}
// Touched only while QueueLock is held. As function statics, both are built on first use, so
// enqueue works before a dispatcher exists.
std::deque<std::function<void()>>& m_eventQueue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
  CreateInstanceIfNeeded();
  return m_instance.get();
}

void MainThreadDispatcher::CreateInstanceIfNeeded() {
  if (m_instance || !engine::Engine::TryCurrent()) return;
  engine::GameObject* plugins = engine::GameObject::Find("Plugins");
  if (!plugins) plugins = engine::GameObject::Create("Plugins");
  if (auto* existing = plugins->GetComponent<MainThreadDispatcher>()) {
    m_instance = existing;
    return;
  }
  // The result is not stored here because Awake sets m_instance.
  plugins->AddComponent<MainThreadDispatcher>();
}

void MainThreadDispatcher::Awake() {
  // A second dispatcher leaves the first in place, and its Update then does nothing.
  if (m_instance) return;
  m_instance = this;
  if (!gameObject()->transform()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::OnDestroy() {
  if (m_instance.get() == this) m_instance = nullptr;
}

void MainThreadDispatcher::enqueue(std::function<void()> action) {
  std::lock_guard lock(QueueLock());
  m_eventQueue().push_back(std::move(action));
}

void MainThreadDispatcher::enqueue(engine::Routine routine) {
  // std::function needs a copyable callable; the shared pointer provides that whether or not
  // Routine can be copied.
  auto held = std::make_shared<engine::Routine>(std::move(routine));
  enqueue([held] {
    if (MainThreadDispatcher* dispatcher = m_instance.get()) dispatcher->StartCoroutine(std::move(*held));
  });
}

void MainThreadDispatcher::Update() {
  if (m_instance.get() != this) return;
  // The lock is held only to take the next action, so an action may enqueue more (they run in this
  // same pass) and other threads never wait for an action to finish.
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(QueueLock());
      if (m_eventQueue().empty()) return;
      action = std::move(m_eventQueue().front());
      m_eventQueue().pop_front();
    }
    try {
      action();
    } catch (const std::exception& error) {
      engine::ReportException(std::string("MainThreadDispatcher: ") + error.what(), "MainThreadDispatcher");
    }
  }
}

void MainThreadDispatcher::ResetForTests() {
  std::lock_guard lock(QueueLock());
  m_eventQueue().clear();
  m_instance = nullptr;
}
