#pragma once
// The four care activities of care mode, and the scripted action list of quests.
enum class CareType : int { None = 0, Eat = 1, Wash = 2, Play = 3, Stroke = 4, FreeAction = 5 };
