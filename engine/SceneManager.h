#pragma once
// Scenes by build index. Each index has a builder (registered by app/) that makes the scene's
// objects. A load destroys every object that is not persistent, then builds the new scene.
//
// Timing, counted in frames from the frame that asked:
//   LoadScene:        the next frame's input phase activates the scene.
//   LoadSceneAsync:   progress reads 0.3, 0.6 and 0.9 at the next three frames' input phases; at the
//                     first input phase after that with allowSceneActivation set, the scene is built,
//                     progress reads 1 and isDone turns true. Held activation waits at 0.9.
// Loads asked while one is under way run one after the other. sceneLoaded fires once per load.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  int buildIndex() const { return buildIndex_; }

 private:
  friend class SceneState;
  float progress_ = 0;
  bool done_ = false;
  bool immediate_ = false;
  int buildIndex_ = -1;
  int stage_ = 0;
};

class SceneState {
 public:
  struct Entry {
    std::string name;
    std::function<void()> build;
  };
  std::map<int, Entry> registry;
  int activeIndex = -1;
  Event<int> loaded;

  std::shared_ptr<AsyncOperation> Queue(int buildIndex, bool immediate);
  // Advances the load under way; returns the index to activate now, or -1.
  int Advance();
  void MarkDone();
  bool Loading() const { return !queue_.empty(); }

 private:
  std::deque<std::shared_ptr<AsyncOperation>> queue_;
};

struct SceneManager {
  static void Register(int buildIndex, std::string name, std::function<void()> builder);
  static bool IsRegistered(int buildIndex);
  static int sceneCountInBuildSettings();
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static int GetActiveSceneBuildIndex();
  static std::string GetActiveSceneName();
  static std::string SceneName(int buildIndex);
  // Raised after a scene is built, with its build index.
  static Event<int>& sceneLoaded();
};

}  // namespace engine
