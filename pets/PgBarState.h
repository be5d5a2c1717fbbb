#pragma once
// The care-rate bar of care mode: hidden, the cares done so far, or the countdown to the next cycle.
enum class PgBarState : int { NotShow = 0, Wait = 1, Complete = 2 };
