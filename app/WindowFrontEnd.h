#pragma once
// The desktop window front end (SDL2): a resizable window the size of the engine's screen, showing
// each frame what the cameras see, with the pointer, wheel and keys handed to the engine's input.
// The game does not know it is there: it sees touches, the back key and pause/quit hooks as on a phone.
//
//   left button      touch 0 (and mouse button 0)     wheel     "Mouse ScrollWheel", 0.1 a notch
//   Esc              the back key                      close     quit hook, then Application::Quit
//   minimise/restore application pause / resume (and the sound device's)
//
// Only this front end and its test include SDL; the engine and the game never do.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AudioDevice.h"
#include "app/PointerTouches.h"
#include "engine/render/Texture2D.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

class WindowFrontEnd {
 public:
  static constexpr float kWheelPerNotch = 0.1f;

  explicit WindowFrontEnd(engine::Engine& engine);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // A display is present: DISPLAY or WAYLAND_DISPLAY is set and SDL's video starts. When not, `why`
  // says what is missing.
  static bool DisplayAvailable(std::string* why);

  // Opens the window at engine::Screen's size; false with `error` set when it cannot.
  bool Open(std::string& error);

  // Plays the engine's sounds on the audio device, from `soundFolder`; false (one log line, a silent
  // game) when there is no device. Without it the window is silent, as in tests.
  bool OpenAudio(const std::filesystem::path& soundFolder);
  const AudioDevice& audio() const { return audio_; }

  // Runs paced to the game's target frame rate on the real clock until the window is closed, the game
  // quits, or `seconds` of game time have passed. Sends the quit hook once at the end.
  void Run(std::optional<double> seconds);

  // One frame of `dt` seconds: the window's events become input, the engine steps (unless paused),
  // the screen is drawn and shown. A frame that would draw the picture already shown (the same
  // FrameSignature) is not drawn again, so a still screen costs little; the window is drawn anew at
  // least once a second, and after a resize or an expose. False once the window has been closed.
  bool Frame(float dt);
  // Frames drawn so far (for tests).
  int framesDrawn() const { return framesDrawn_; }

  // The pixel the window shows at (x, y), counted from its top-left corner, as 0xAABBGGRR (the
  // packing of engine::Texture2D); read back from the renderer, for tests.
  std::optional<std::uint32_t> ShownPixel(int x, int y);

  bool closed() const { return closed_; }
  bool minimised() const { return minimised_; }
  SDL_Window* window() const { return window_; }

 private:
  void PumpEvents();
  void Handle(const SDL_Event& event);
  void Resize(int width, int height);
  void Draw();
  void Show();
  void Close();

  engine::Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<engine::Texture2D> frame_;
  PointerTouches pointer_;
  AudioDevice audio_;
  bool videoStarted_ = false;
  bool closed_ = false;
  bool quitSent_ = false;
  bool minimised_ = false;
  // What the window shows: the digest of its frame and when it was drawn (seconds of real time).
  bool redraw_ = true;
  std::uint64_t shownSignature_ = 0;
  double shownAt_ = 0;
  int framesDrawn_ = 0;
};

}  // namespace app
