#pragma once
// The lobby's row of price-event icons in the top-left corner: one icon per running event, with its
// badge text, closed up from the left in the row's order.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shop/QuillbitEventType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

struct EventIconItem {
  QuillbitEventType type = QuillbitEventType::IncreasePetCareCandy;
  engine::Transform* Tf_Icon = nullptr;
  engine::TextMesh* Text_Value = nullptr;  // may be absent
};

class QuillbitEventIconSpawner : public engine::Component {
 public:
  static QuillbitEventIconSpawner* Instance();

  float Interval = 100.0f;  // spacing before scaling
  engine::GameObject* Go_Parent = nullptr;
  std::vector<EventIconItem> Icons;
  int appearIconCount = 0;
  float yPosCorrectValue = 0.0f;  // from the top edge, before scaling

  void Start() override;
  void SetIcons();
  int iconLayouts = 0;  // SetIcons calls so far (the lobby lays the row out each time it opens)
  // true hides the row.
  void Hide(bool state);

 private:
  // Scales the row to the lobby once, before its first layout.
  void FitToLobby();
  bool fitted_ = false;
  static engine::Ref<QuillbitEventIconSpawner> cache_;
};
