#pragma once
// The chapter scene parts of the in-game screen ("screen": the fail-condition icon, the two treat
// buttons, their canvas and the three spots a failure can point at) and of its failure spotlight
// ("failDisplay"). A member the description leaves out is logged by name and not made.
#include "engine/Json.h"

struct TycoonSceneParts;

namespace tycoon_scene {

void ScreenPart(const engine::OrderedJson& value, TycoonSceneParts& scene);
void FailDisplayPart(const engine::OrderedJson& value, TycoonSceneParts& scene);

}  // namespace tycoon_scene
