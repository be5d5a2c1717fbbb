/*
 * Joins an SDL window to the engine: SDL events become engine input, the engine steps, and its
 * picture is drawn into a CPU image, uploaded to a texture and shown. Open must succeed before
 * frames can be seen; Run then paces calls to Frame, which pumps events, steps and redraws if the
 * picture changed. Resize keeps the engine's screen size, the image and the texture equal. The
 * flags closed_ and quitSent_ are shared by Run and Close, so that the quit hook goes out once
 * whichever of them ends the session.
 */
#include "app/WindowFrontEnd.h"

#include "app/BrowserOpener.h"
#include "app/FrameSignature.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/ScreenFrame.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "sdk/keyboard/SoftKeyboard.h"

namespace app {
namespace {

constexpr const char* kTitle = "Quillbit House";

// Keys without an entry give no value, and Handle then injects nothing for them.
std::optional<engine::KeyCode> KeyFor(SDL_Keycode key) {
  using engine::KeyCode;
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;  // the phone's back key
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_z: return KeyCode::Z;
    case SDLK_x: return KeyCode::X;
    case SDLK_a: return KeyCode::A;
    case SDLK_b: return KeyCode::B;
    case SDLK_c: return KeyCode::C;
    case SDLK_d: return KeyCode::D;
    case SDLK_s: return KeyCode::S;
    case SDLK_w: return KeyCode::W;
    default: return std::nullopt;
  }
}

}  // namespace

// The URL opener is global to the application, not held by this object, so the destructor takes it
// out again.
WindowFrontEnd::WindowFrontEnd(engine::Engine& engine) : engine_(engine) {
  engine::Application::SetUrlOpener(OpenInBrowser);
}

// Tears down in reverse order of creation, since the texture belongs to the renderer and the
// renderer to the window. Each step checks its own member, so an Open that failed halfway is
// cleaned up here too.
WindowFrontEnd::~WindowFrontEnd() {
  engine::Application::SetUrlOpener(nullptr);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowFrontEnd::DisplayAvailable(std::string* why) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  SDL_SetMainReady();
  // SDL counts the starts of a subsystem, so this trial start and the quit below leave a video
  // session that is already running untouched.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("SDL cannot start video: ") + SDL_GetError();
    return false;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

bool WindowFrontEnd::Open(std::string& error) {
  SDL_SetMainReady();
  // A click on the window while another one has focus is a tap too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL cannot start video: ") + SDL_GetError();
    return false;
  }
  // Set as soon as video runs, so the destructor balances the start even when the window or the
  // renderer fails below.
  videoStarted_ = true;
  const int width = std::max(1, engine::Screen::width), height = std::max(1, engine::Screen::height);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // Without a renderer of SDL's own choice, the software one is tried before giving up.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  // Resize reports no failure itself; a texture that could not be made shows as null in the check
  // that follows.
  Resize(width, height);
  if (!texture_) {
    error = std::string("cannot make the frame texture: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool WindowFrontEnd::OpenAudio(const std::filesystem::path& soundFolder) { return audio_.Open(soundFolder); }

// Sizes below 1 are raised to 1, so neither the texture nor the engine's screen is ever empty.
// Show uploads the whole image into the texture, so the two must be replaced together.
void WindowFrontEnd::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // The game reads the screen's size for its layout; the window is that screen.
  engine::Screen::width = width;
  engine::Screen::height = height;
  // An unchanged size keeps the texture and image, as SDL can report a size the window already
  // has.
  if (texture_ && frame_ && frame_->width() == width && frame_->height() == height) return;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  frame_ = std::make_unique<engine::Texture2D>(width, height);
}

// Frames get the measured time, not the nominal one: at a target of 60 the loop sleeps until about
// 16.7 ms after the last frame, but a frame that took 40 ms is followed at once by one with a dt
// of 0.04.
void WindowFrontEnd::Run(std::optional<double> seconds) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // The 1e-9 lets game time that ends a rounding error short of the limit count as having reached
  // it, instead of running one more frame.
  while (!closed_ && !engine::Application::IsQuitRequested() &&
         (!seconds || engine_.time().time < *seconds - 1e-9)) {
    if (engine_.applicationPaused()) {
      // Minimised: wait for the window to come back without spinning.
      SDL_WaitEventTimeout(nullptr, 250);
      PumpEvents();
      // Restarting the clock keeps the minimised time out of the first dt after the window
      // returns.
      last = Clock::now();
      continue;
    }
    // The game changes the target frame rate (60 in game scenes, 30 in the house).
    const double frame = 1.0 / std::max(1, engine::Application::targetFrameRate);
    std::this_thread::sleep_until(last + std::chrono::duration<double>(frame));
    const auto now = Clock::now();
    Frame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  // Skipped when Close has already sent the hook; this covers an end by the time limit or by the
  // game's own quit.
  if (!quitSent_) {
    quitSent_ = true;
    engine_.SendApplicationQuit();
  }
}

// Events come first, so a minimise among them already holds back this frame's step. The pointer's
// touches are flushed right before the step that reads them, and the signature is taken after it,
// so it describes the new state.
bool WindowFrontEnd::Frame(float dt) {
  PumpEvents();
  if (closed_) return false;
  // Handling a restore does not touch the audio device; this call is what starts the sound again.
  audio_.SetPaused(engine_.applicationPaused());
  if (!engine_.applicationPaused()) {
    pointer_.Flush();
    engine_.StepFrame(dt);
  }
  const std::uint64_t signature = FrameSignature::Current();
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // Once a second regardless: what the digest does not read (a photo's pixels) shows soon enough.
  if (redraw_ || signature != shownSignature_ || now - shownAt_ >= 1.0) {
    Draw();
    Show();
    redraw_ = false;
    shownSignature_ = signature;
    shownAt_ = now;
    ++framesDrawn_;
  }
  return !closed_;
}

void WindowFrontEnd::PumpEvents() {
  SDL_Event event;
  while (!closed_ && SDL_PollEvent(&event)) Handle(event);
}

void WindowFrontEnd::Handle(const SDL_Event& event) {
  // On a screen 720 high, y 0 becomes 719.5 and y 719 becomes 0.5; x 0 becomes 0.5.
  const auto point = [this](int x, int y) {
    // SDL counts from the top-left corner; the engine's screen from the bottom-left, at pixel centres.
    return engine::Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(engine::Screen::height - y) - 0.5f};
  };
  switch (event.type) {
    case SDL_QUIT:
      Close();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) pointer_.Press(point(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) pointer_.Release(point(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      pointer_.Move(point(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      // The precise value keeps the fractions of smooth scrolling; the whole-notch value stands in
      // when it is 0. Two notches up inject 0.2, or -0.2 when SDL reports the direction as
      // flipped.
      const float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      engine::Input::InjectWheel(sign * notches * kWheelPerNotch);
      break;
    }
    case SDL_TEXTINPUT:
      if (const auto keyboard = sdk::SoftKeyboardPlugin::Current(); keyboard && keyboard->active())
        keyboard->Type(event.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A showing soft keyboard takes the typing keys; Escape stays the phone's back key, which the
      // back-key manager hands to the keyboard first.
      const auto keyboard = sdk::SoftKeyboardPlugin::Current();
      const SDL_Keycode code = event.key.keysym.sym;
      // While the keyboard is active, both presses and releases stop here and the game sees none
      // of them. Letters arrive as SDL_TEXTINPUT instead. A held Backspace goes on erasing, but a
      // held Return finishes once.
      if (keyboard && keyboard->active() && code != SDLK_ESCAPE) {
        if (event.type == SDL_KEYDOWN && code == SDLK_BACKSPACE) keyboard->Erase();
        if (event.type == SDL_KEYDOWN && !event.key.repeat && (code == SDLK_RETURN || code == SDLK_KP_ENTER))
          keyboard->Done();
        break;
      }
      // The system's key repeat is dropped, so a held key is one press and one release to the
      // engine.
      if (event.key.repeat) break;
      if (const auto key = KeyFor(code)) engine::Input::InjectKey(*key, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Close();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resize(event.window.data1, event.window.data2);
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // The flag makes pause and resume strictly alternate, however many window events arrive.
          if (!minimised_) {
            minimised_ = true;
            pointer_.Cancel();
            engine_.SetApplicationPause(true);
            audio_.SetPaused(true);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          // SDL may send several of these for one return, and also when the window first appears;
          // the first after a minimise resumes the game and the rest do nothing.
          if (minimised_) {
            minimised_ = false;
            engine_.SetApplicationPause(false);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A drag cut short by another window taking the pointer.
          pointer_.Cancel();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Setting closed_ first stops PumpEvents from handling what is still queued and makes a second
// close a no-op. The game gets its quit hook before the application is told to quit.
void WindowFrontEnd::Close() {
  if (closed_) return;
  closed_ = true;
  if (!quitSent_) {
    quitSent_ = true;
    engine_.SendApplicationQuit();
  }
  engine::Application::Quit();
}

void WindowFrontEnd::Draw() {
  if (frame_) ScreenFrame::Draw(*frame_);
}

void WindowFrontEnd::Show() {
  if (!renderer_ || !texture_ || !frame_) return;
  // The pitch is the bytes of one row: four per RGBA pixel, with no padding.
  SDL_UpdateTexture(texture_, nullptr, frame_->data(), frame_->width() * 4);
  SDL_RenderClear(renderer_);
  // The image's rows run bottom-up.
  SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
  SDL_RenderPresent(renderer_);
}

// Draws the texture again before reading, because SDL does not keep the back buffer's content
// after a present. The result is the picture last uploaded, not a new frame.
std::optional<std::uint32_t> WindowFrontEnd::ShownPixel(int x, int y) {
  if (!renderer_ || !texture_) return std::nullopt;
  SDL_RenderClear(renderer_);
  SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
  const SDL_Rect rect{x, y, 1, 1};
  std::uint32_t pixel = 0;
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, &pixel, 4) != 0) return std::nullopt;
  return pixel;
}

}  // namespace app
