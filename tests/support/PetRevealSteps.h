#pragma once
// Plays a new-pet reveal out as a player would: waits until its buttons come alive, presses the
// closing control and steps through the closing until the effect is gone.
#include "engine/Ref.h"
#include "pets/Effect_CreatePet.h"
#include "tests/support/GameHarness.h"

namespace test {

// False when the reveal never came alive or never went.
inline bool CloseRevealLikeAPlayer(GameHarness& game, Effect_CreatePet* reveal) {
  const engine::Ref<Effect_CreatePet> live(reveal);
  if (!game.RunUntil([&] { return !live || !live->InputBlock; }, 10)) return false;
  if (!live) return false;
  live->End();
  return game.RunUntil([&] { return !live; }, 5);
}

}  // namespace test
