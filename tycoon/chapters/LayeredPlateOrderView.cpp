/*
 * Draws an order text by switching scene objects on and off. BindView must run first to find them;
 * InitViewLooks then sets their sprites, and DrawOrder picks what is visible for each order.
 */
#include "tycoon/chapters/LayeredPlateOrderView.h"


#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "house/SpriteSwitcher.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/TycoonText.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateLooks.h"

using tycoon_station::Show;

void LayeredPlateOrderView::BindView(const engine::Component* owner, const Names& names) {
  using layered_plate::FindLook;
  using layered_plate::FindObject;
  plateGroup = FindObject(owner, names.plateGroup);
  base = FindLook(owner, names.base);
  for (int i = 0; i < 3; ++i) {
    firsts[i] = FindLook(owner, names.firsts[i]);
    optionals[i] = FindLook(owner, names.optionals[i]);
  }
  for (int i = 0; i < 2; ++i) subs[i] = FindLook(owner, names.subs[i]);
  processed = FindLook(owner, names.processed);
  autoGroup = FindObject(owner, names.autoGroup);
  autoItem = FindLook(owner, names.autoItem);
  // Skipping an empty name avoids a logged error for a chapter without this object. The first
  // character is read, so the name must not be a null pointer.
  if (*names.plainPot) plainPot = FindObject(owner, names.plainPot);
  dressed = FindLook(owner, names.dressed);
  if (engine::Transform* found = owner->transform()->Find("Color")) color = found->gameObject()->GetComponent<engine::Animator>();
}

void LayeredPlateOrderView::InitViewLooks(const LayeredPlateChapter& c) const {
  auto look = [](SpriteSwitcher* layer, TycoonObjectType type) {
    if (layer) layer->SwitchSprite(LayeredPlateChapter::Look(type));
  };
  look(base, c.baseStation);
  for (int i = 0; i < 3; ++i) {
    look(firsts[i], c.firstStations[i]);
    look(optionals[i], c.optionalStations[i]);
  }
  for (int i = 0; i < 2; ++i) look(subs[i], c.subStations[i]);
  look(processed, c.processedItem);
  look(autoItem, c.autoItem);
  look(dressed, c.dressStation);
}

void LayeredPlateOrderView::HideGroups() const {
  Show(plateGroup, false);
  Show(processed, false);
  Show(autoGroup, false);
}

void LayeredPlateOrderView::DrawOrder(std::string_view question) const {
  std::array<std::string_view, 7> fields{};
  const std::size_t count = tycoon_text::SplitInto(question, '|', fields);
  // A field that is absent or does not parse as a number reads as 0.
  auto field = [&](std::size_t i) { return i < count ? tycoon_text::ParseInt(fields[i]).value_or(0) : 0; };
  const int first = field(0);
  Show(plateGroup, first >= 0);
  // A negative first layer means a side item: "-1|0|0|0|0|0|1" hides the plate and the processed
  // item, then shows the automatic group dressed.
  if (first < 0) {
    const int dressing = field(6);
    Show(processed, field(5) > 0);
    Show(autoGroup, dressing >= 0);
    Show(plainPot, dressing == 0);
    Show(dressed, dressing > 0);
    return;
  }
  // This path leaves the processed item and automatic group as they were, so they need hiding
  // beforehand, as HideGroups does.
  for (int i = 0; i < 3; ++i) {
    Show(firsts[i], first == i);
    Show(optionals[i], field(1 + i) != 0);
  }
  const int sub = field(4);
  // Any sub value other than 0 or 1, such as -1, shows neither.
  Show(subs[0], sub == 0);
  Show(subs[1], sub == 1);
}
