#pragma once
// Which fixed burst the effect pool plays at a station.
enum class TycoonEffectType : int { Drop = 0, ImmediatelyCreate = 1 };
