#pragma once
// What the note book's adopt and decoration pages share: the price-event badge and the preview
// model of a kind at its size.
#include "engine/Math.h"
#include "shop/QuillbitEventType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine
class PetAnimation;

namespace note_pages {

// The badge shows the running event's text, or hides when none runs.
void SetDiscountBadge(engine::GameObject* badge, engine::TextMesh* text, QuillbitEventType type);
// A hidden badge object "Go_Discount" under `parent`, with its text "Text_Discount".
engine::GameObject* BuildDiscountBadge(engine::Transform* parent, engine::Vec3 local, engine::TextMesh** text);
// A standing model of the kind under the pivot, scaled by the kind's size; null without a model.
PetAnimation* MakePreview(int kind, engine::Transform* pivot);

}  // namespace note_pages
