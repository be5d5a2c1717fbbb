#pragma once
// One slot of a pet row: the picture of one kind and the selection frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PetItem : public engine::Component {
 public:
  // One picture object per pet kind, in kind order.
  std::vector<engine::GameObject*> Go_Pets;
  engine::GameObject* Go_SelectedFrame = nullptr;
  std::function<void(int)> SelectCallback;

  int PetIndex() const { return petIndex_; }

  void Initialize(int index, std::function<void(int)> selectCallback);
  // Framed exactly when this slot shows the selected kind.
  void Refresh(int mainSelectedIndex);
  // The slot's button.
  void Select();
  const engine::HandlerTable& Handlers() const override;

  // A slot object with its pictures, frame and button, under `parent`.
  static PetItem* Build(engine::Transform* parent, std::string name, engine::Vec3 local);

 private:
  int petIndex_ = -1;
};
