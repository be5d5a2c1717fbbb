#pragma once
// A stage's goal: gold score, happy customers or delivered items.
enum class TycoonGameMode : int { ScoreMode = 0, LikeMode = 1, RelayMode = 2 };
