#pragma once
// Puts one economy constant into its text when the object starts, so a template can show it.
#include <string>

#include "engine/Component.h"

namespace engine {
class TextMesh;
}

class CVValueCounter : public engine::Component {
 public:
  enum class ValueType : int { NONE = 0, USERCV_GetDoingJewelCount = 1 };

  engine::TextMesh* TEXT = nullptr;
  bool ShowMultipleMark = false;
  ValueType type = ValueType::NONE;

  std::string GetTypeOfValue(ValueType valueType) const;
  void Start() override;
};
