/*
 * Gives the note book pages a price-event badge and a scaled pet model. A page builds the badge
 * once, keeps the returned object and text, and passes both to SetDiscountBadge whenever the event
 * state may have changed.
 */
#include "story/NoteBookPages.h"

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetUIModel.h"
#include "shell/PopupTemplates.h"
#include "shop/QuillbitEventManager.h"

namespace note_pages {

void SetDiscountBadge(engine::GameObject* badge, engine::TextMesh* text, QuillbitEventType type) {
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  // A missing event manager counts as no running event, so the badge is hidden and the text left
  // as it was.
  const bool running = events && events->IsAvailable(type);
  if (badge) badge->SetActive(running);
  if (running && text) text->SetText(events->GetEventValueText(type));
}

engine::GameObject* BuildDiscountBadge(engine::Transform* parent, engine::Vec3 local, engine::TextMesh** text) {
  auto* badge = engine::GameObject::Create("Go_Discount", parent);
  badge->transform()->SetLocalPosition(local);
  *text = PopupTemplates::Text(badge->transform(), "Text_Discount", {0, 0, -1}, 24, {}, true);
  // Stays hidden until SetDiscountBadge finds its event running.
  badge->SetActive(false);
  return badge;
}

PetAnimation* MakePreview(int kind, engine::Transform* pivot) {
  PetAnimation* model = PetUIModel::Make(kind, pivot);
  if (model) {
    const auto s = static_cast<float>(PetCV::GetPetScale(kind));
    model->transform()->SetLocalScale({s, s, 1});
  }
  return model;
}

}  // namespace note_pages
