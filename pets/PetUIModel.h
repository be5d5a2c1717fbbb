#pragma once
// A fresh pet model for a screen (a popup, the new-pet reveal): on the "UI" layer in its "normal"
// skin, at its anchor's origin without rotation, facing left and standing. Its scale is the
// caller's, since each screen sizes its pet its own way.
namespace engine {
class Transform;
}
class PetAnimation;

struct PetUIModel {
  // Null when the kind has no model.
  static PetAnimation* Make(int kind, engine::Transform* anchor);
};
