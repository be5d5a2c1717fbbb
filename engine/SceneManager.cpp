/*
 * Keeps the table of scenes and a first-in, first-out queue of loads. LoadScene and LoadSceneAsync
 * only check the index and queue an operation; no scene is built here. Advance tells its caller
 * when the front operation may activate, and MarkDone retires it, which lets the next load begin.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

std::shared_ptr<AsyncOperation> SceneState::Queue(int buildIndex, bool immediate) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->buildIndex_ = buildIndex;
  operation->immediate_ = immediate;
  queue_.push_back(operation);
  return operation;
}

// Only the front operation moves. Once ready, it gives its index on every call until MarkDone pops
// it, so each activation needs a matching MarkDone.
int SceneState::Advance() {
  if (queue_.empty()) return -1;
  auto& operation = *queue_.front();
  if (operation.immediate_) return operation.buildIndex_;
  // Three frames of loading, then activation once it is allowed.
  if (operation.stage_ < 3) {
    ++operation.stage_;
    operation.progress_ = 0.3f * static_cast<float>(operation.stage_);
    // Set outright, because 0.3f * 3 can round to a float next to 0.9f.
    if (operation.stage_ == 3) operation.progress_ = 0.9f;
    return -1;
  }
  return operation.allowSceneActivation ? operation.buildIndex_ : -1;
}

void SceneState::MarkDone() {
  if (queue_.empty()) return;
  // Copies the shared pointer, so the operation survives the pop and can still be marked.
  auto operation = queue_.front();
  queue_.pop_front();
  operation->progress_ = 1.0f;
  operation->done_ = true;
}

static SceneState& State() { return Engine::Current().scenes(); }

void SceneManager::Register(int buildIndex, std::string name, std::function<void()> builder) {
  State().registry[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return State().registry.count(buildIndex) > 0; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(State().registry.size()); }

void SceneManager::LoadScene(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    Log::Error("LoadScene: scene " + std::to_string(buildIndex) + " is not in the scene table");
    return;
  }
  State().Queue(buildIndex, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    Log::Error("LoadSceneAsync: scene " + std::to_string(buildIndex) + " is not in the scene table");
    // Callers get null for an unknown index and must check before reading progress.
    return nullptr;
  }
  return State().Queue(buildIndex, false);
}

int SceneManager::GetActiveSceneBuildIndex() { return State().activeIndex; }

std::string SceneManager::SceneName(int buildIndex) {
  const auto it = State().registry.find(buildIndex);
  return it == State().registry.end() ? std::string() : it->second.name;
}

std::string SceneManager::GetActiveSceneName() { return SceneName(State().activeIndex); }

Event<int>& SceneManager::sceneLoaded() { return State().loaded; }

}  // namespace engine
