#pragma once
// The section's treasure box, shown on the start screen in place of a stage.
//
// First version: what the start screen and its key hint use. It shows the keys held against the keys
// needed, with one of two faces (keys still to find, or ready to open), and counts the presses of its
// button; opening the box arrives with the box itself.
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class TycoonStart_Treasurebox : public engine::Component {
 public:
  engine::TextMesh* Text_KeyCount = nullptr;
  engine::GameObject* Go_FindKeyFace = nullptr;
  engine::GameObject* Go_OpenFace = nullptr;
  // The text on the box's button, which the key hint points at.
  engine::GameObject* Go_FindKeyBtnText = nullptr;
  // Asks the start screen to show a stage.
  std::function<void(int)> OnTycoonGameStartRefresh;

  int needKeyCounts = 0;
  int processCount = 0;

  void Refresh(int needKeys);
  // The box's button.
  void Process();
  const engine::HandlerTable& Handlers() const override;
};
