#pragma once
// The pictures an order of a two-sided plate chapter is drawn with, in a bubble or in its flying
// copy: the drink, a plate of each side (bowl, main dish, side dish) and the extra, each at the look
// of its station. An order text is "side|bowl|main|side dish|drink|extra".
#include <string>

#include "engine/Json.h"
#include "tycoon/chapters/PlatePicture.h"

struct PlateChapterTable;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct PlateOrderPictures {
  PlatePicture drink;
  engine::GameObject* plateGroup[2]{};
  PlatePicture bowl[2];
  PlatePicture main[2];
  PlatePicture sideDish[2];
  engine::GameObject* extraGroup = nullptr;
  PlatePicture extra;

  // Every picture at its look.
  void Init(const PlateChapterTable& chapter) const;
  // Drink and the three groups hidden.
  void SetOff() const;
  // Shows what the order asks for; what an earlier order showed is left to SetOff.
  void Refresh(const std::string& question) const;

  // The pictures under parent, from the description's "pictures" member: "drink", "plates" (two
  // groups, each with "bowl", "main", "sideDish") and "extra" (a group with its "picture").
  static PlateOrderPictures Make(engine::Transform* parent, const engine::OrderedJson& layout, bool switcherKind);
};
