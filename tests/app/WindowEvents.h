/*
 * Builds zeroed SDL events addressed to one window and queues them through Push. Nothing is
 * delivered here: the events wait in order until the window's code reads the queue, so a test has
 * to run a frame before it checks their effect.
 */
#pragma once
// Events pushed into SDL's queue for a window, the way the X server's would arrive: the window tests'
// mouse buttons, motion, window events and keys.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace apptest {

struct WindowEvents {
  // Borrowed, not owned: the window must outlive this struct's use.
  SDL_Window* window = nullptr;

  // SDL copies the event into its queue and returns 1 when it was added. A failed assertion leaves
  // only this function, so the caller carries on.
  void Push(SDL_Event event) const { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void Button(bool down, int x, int y) const {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  // Only the absolute position is set; the relative motion and button state stay zero.
  void Motion(int x, int y) const {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  }
  void Window(SDL_WindowEventID id, int data1 = 0, int data2 = 0) const {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = id;
    event.window.data1 = data1;
    event.window.data2 = data2;
    Push(event);
  }
  void Key(bool down, SDL_Keycode key) const {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    Push(event);
  }
};

}  // namespace apptest
