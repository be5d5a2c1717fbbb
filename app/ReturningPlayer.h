#pragma once
// For unattended runs (--returning-player, developer builds only): when the data folder holds no
// profile yet, saves through the game's own save a player who has cleared the first quest, played
// stages 1 and 2 and received the thanks reward, past the one-time wipe and the opening cartoon.
namespace app {

struct ReturningPlayer {
  // True when a profile was written; false when one was already there.
  static bool SeedWhenMissing();
};

}  // namespace app
