/*
 * Keeps the switch in the preferences as 1 or 0; a value above 0 reads as on.
 */
#include "shell/StaticSetting.h"

#include "engine/CheckedPrefs.h"

bool StaticSetting::IsAutoUseTreat() { return engine::CheckedPrefs::GetInt("IAUTREAT", 0) > 0; }

void StaticSetting::SetIsAutoUseTreat(bool value) { engine::CheckedPrefs::SetInt("IAUTREAT", value ? 1 : 0); }
