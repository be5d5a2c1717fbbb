/*
 * Applies the shared fit with a lower limit: an aspect of 1.5 counts as wide here but not for
 * ResolutionScale_ForTycoon.
 */
#include "tycoon_screens/ResolutionScale_ForUpgrade.h"

#include "tycoon_screens/ResolutionScale_ForTycoon.h"

void ResolutionScale_ForUpgrade::Awake() { ResolutionScale_ForTycoon::Fit(transform(), WideAspect, CorrectionY); }
