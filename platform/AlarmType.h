#pragma once
// The local reminders; the value is also the notification id.
enum class AlarmType : int { Day7 = 0, Day15 = 1, Day30 = 2, CompleteAutoQuest = 3, DailyReward = 4, ValidPetAction = 5 };
