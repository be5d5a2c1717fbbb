#pragma once
// Anchors a lobby panel to a screen corner or edge and scales it, once, when it starts. Its children
// keep their screen positions while it moves.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "shell/StandardCoord.h"

namespace engine {
class Transform;
}

class UIScaler : public engine::Component {
 public:
  StandardCoord ancorType = StandardCoord::None;
  engine::Vec3 AnchorCorrection;
  std::vector<engine::Transform*> Tf_Childs;

  void Start() override;
};
