#pragma once
// Builds the customer slots of a chapter scene from the description's "customerSlots" part: either a
// count, or an object {"count", "bubble", "mover", "movers", "bag", "questBack", "overwhelmingEffect"}
// naming the chapter's bubble and mover classes. Each slot gets its named children (the bubble group
// with three bubbles, the movers, the waiting bar with its three bars, alarm, like icon and optional
// special-treat effect, the pet's parent, the butterfly, the effect start, the optional bag and
// bubble backdrop) and is bound to the spawner. The accessory service of the customers' pets comes
// with them.
#include "engine/Json.h"

struct TycoonSceneParts;

struct TycoonCustomerSlotBuilder {
  static constexpr int Bubbles = 3;
  static void Build(const engine::OrderedJson& value, TycoonSceneParts& scene);
};
