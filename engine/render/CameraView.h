#pragma once
// What the renderer needs of an orthographic camera: where it is, how much it sees, what it clears
// to and which layers and depths it draws. The camera looks along +z; an object at depth z is seen
// when z - position.z lies within [nearClipPlane, farClipPlane].
#include "engine/Color.h"
#include "engine/Math.h"

namespace engine {

struct CameraView {
  Vec3 position{0, 0, -10};
  // Half the visible height in world units; the width follows the target's aspect.
  float orthographicSize = 360;
  Color backgroundColor{0, 0, 0, 1};
  int cullingMask = -1;  // bit n draws layer n
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
};

}  // namespace engine
