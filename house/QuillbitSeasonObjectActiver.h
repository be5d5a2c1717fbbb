#pragma once
// A decoration with variants: a summer one shows its first object one time in ten, else its second,
// with the extra third object one time in five along with the second.
#include <vector>

#include "engine/Component.h"
#include "house/QuillbitSeasonObjectType.h"

namespace engine {
class GameObject;
}

class QuillbitSeasonObjectActiver : public engine::Component {
 public:
  QuillbitSeasonObjectType type = QuillbitSeasonObjectType::Summer;
  std::vector<engine::GameObject*> Go_Objs;

  void Start() override;
};
