#pragma once
// Upgrade advice for a stage: none, a recommendation for the stages ahead, or a warning for this one.
enum class UpgradeRecommandMode : int { None = 0, Recommand = 1, Warning = 2 };
