#pragma once
// A row of the developer cheat panel: one pet kind shown in or hidden from the house, kept in the
// plain setting the pet factory reads.
#ifdef QUILLBIT_DEV_TOOLS
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class Cheat_PetContainer : public engine::Component {
 public:
  std::vector<engine::GameObject*> Images;
  engine::GameObject* Go_ExposureBtn = nullptr;
  engine::GameObject* Go_HideBtn = nullptr;
  int Index = -1;

  void Init(int index);
  void Exposure();
  void Hide();
  const engine::HandlerTable& Handlers() const override;
};
#endif
