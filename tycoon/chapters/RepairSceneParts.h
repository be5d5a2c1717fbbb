#pragma once
// The repair chapter's own parts of its scene description, and its classes by the names the
// description gives them.
//
//   "paintMixer": {"position", "size" (the tagged touch box), "tag", "createPos", "bar",
//                  "guide" (the mixing guide picture), "levels": [{"level", "skeleton", "position",
//                  "pots": [{"position", "size", "frames"}]}]}
#include "engine/Json.h"

struct TycoonSceneParts;

struct RepairSceneParts {
  static void PaintMixerPart(const engine::OrderedJson& value, TycoonSceneParts& scene);
  // The station, item, bubble and tutorial classes of the chapter; once.
  static void RegisterClasses();
};
