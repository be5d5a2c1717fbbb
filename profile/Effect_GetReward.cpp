#include "profile/Effect_GetReward.h"

void Effect_GetReward::Touch() { ++touchCount; }
