#pragma once
// Keeps an object hidden for a number of seconds (the lobby's free-video alert).
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class ObjectActiveTimer : public engine::Component {
 public:
  engine::GameObject* Go_Object = nullptr;

  // second <= 0 shows the object at once; otherwise it shows after second + 1 one-second waits. A
  // wait still running is replaced: the latest Init decides.
  void Init(int second);

 private:
  engine::Routine Wait(int second);
};
