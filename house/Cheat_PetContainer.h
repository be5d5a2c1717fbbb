#pragma once
// One row of the developer cheat scene's pet list: the kind's picture and a show/hide switch kept
// per kind in the plain stored setting "PAHFN2O2_<kind>" (0 hides the kind from the house).
#ifdef QUILLBIT_DEV_TOOLS
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class Cheat_PetContainer : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Cheat/Cheat_PetContainer";
  // The stored switch of a pet kind.
  static std::string ExposureKey(int kind);

  void Init(int index);
  void Exposure();
  void Hide();

  const engine::HandlerTable& Handlers() const override;

  std::vector<engine::GameObject*> Images;  // one picture per pet kind
  engine::GameObject* Go_ExposureBtn = nullptr;
  engine::GameObject* Go_HideBtn = nullptr;
  int Index = -1;
};
#endif
