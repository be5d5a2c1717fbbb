#pragma once
// The tycoon result screen. First version: its success items, shown after a cleared stage, which the
// currency bar reads to name the screen; the screen itself arrives with the progression screens.
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class TycoonGameResult : public engine::Component {
 public:
  engine::GameObject* Go_SuccessItems = nullptr;
};
