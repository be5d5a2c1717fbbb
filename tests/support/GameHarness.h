#pragma once
// Drives the game as a player would: a fresh engine with private in-memory settings, a fixed device
// clock and seed, and the real scene table. Tests step frames or seconds, touch points, press buttons by
// their handler, press the back key, pause and resume, and read objects and log lines.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace test {

struct LogLine {
  engine::LogType type;
  std::string text;
};

class GameHarness {
 public:
  struct Options {
    bool registerScenes = true;
    unsigned seed = 12345;
  };
  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  engine::Engine& engine() { return *engine_; }

  static constexpr float kFrame = 1.0f / 60.0f;
  void Step(float dt = kFrame);
  void Steps(int frames, float dt = kFrame);
  // One frame that holds exactly one fixed step.
  void StepFixed();
  void RunFor(double seconds, float dt = kFrame);
  // Steps until the predicate holds or the limit of game seconds passes; true when it held.
  bool RunUntil(const std::function<bool()>& predicate, double limitSeconds, float dt = kFrame);
  // Loads a scene and steps until it is active.
  bool LoadScene(int buildIndex);

  // A press and release at a screen point, over two frames.
  void Touch(float x, float y);
  // The back key pressed in one frame and released in the next.
  void PressBack();
  // Calls a handler on the object at a name path ("Popup_Store/Go_Block"); false when none has it.
  bool Press(std::string_view objectPath, std::string_view handlerName);
  bool Press(engine::Component* component, std::string_view handlerName);
  // Sends pause, moves the device clock (and every clock added below) by `seconds`, sends resume.
  void Pause(double seconds);
  // A clock a test holds (a server clock, say) that moves with the device clock while paused.
  void AddPausedClock(std::function<void(double)> advance) { pausedClocks_.push_back(std::move(advance)); }

  // UI kit readers. PressButton taps the button on the object at the path as a touch would (press
  // sound, handler), without needing its screen position; false when there is no such button, or it is
  // hidden, not interactable, or input is blocked. IsShown: the object exists, is active in the
  // hierarchy, and every drawable on it (sprite, text ...) is drawing.
  bool PressButton(std::string_view objectPath);
#ifdef QUILLBIT_DEV_TOOLS
  // Presses the developer panel's immediate-mode button with that label and steps one frame; false
  // when no such button was drawn in the last frame.
  bool PressGuiButton(const std::string& label);
#endif
  bool IsShown(std::string_view objectPath) const;

  engine::GameObject* Find(std::string_view objectPath) const;
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    return engine::FindObjectOfType<T>(includeInactive);
  }

  // ---- Texts and images ----
  // The raw string (tags included) of the text on the object at a name path, or on its first
  // descendant with one; nothing when there is no such object or text.
  std::optional<std::string> Text(std::string_view objectPath) const;
  // Renders what the main camera sees and writes it as a PNG (handy when a test fails); false when
  // there is no main camera or the file cannot be written.
  bool SaveMainCameraPng(const std::filesystem::path& path, int width = 1280, int height = 720) const;

  const std::vector<LogLine>& Logs() const { return logs_; }
  bool Logged(std::string_view substring) const;
  void ClearLogs() { logs_.clear(); }

 private:
  std::vector<LogLine> logs_;
  std::vector<std::function<void(double)>> pausedClocks_;
  engine::Log::Sink previousSink_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test
