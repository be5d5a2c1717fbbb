#pragma once
// Events a window test hands to the game window as the desktop would.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace apptest {

// A left-button press or release at a window point.
inline void PushButton(SDL_Window* window, bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = SDL_GetWindowID(window);
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace apptest
