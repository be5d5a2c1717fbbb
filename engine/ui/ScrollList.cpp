/*
 * Keeps an ordered set of row references and turns row sizes, spacing and one scroll offset into
 * local positions. Rows are placed once inside the content node by RepositionItems; scrolling then
 * moves only that node, through SetOffset and ApplyOffset. Timed scrolls, jumps and drags all end
 * in SetOffset, which clamps to the current range. Rows whose objects are gone or queued for
 * destruction are pruned by the changing methods and skipped by the const ones, so indices count
 * live rows only.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/UIInput.h"

namespace engine::ui {

bool ScrollList::ClipWorldRect(Vec2& min, Vec2& max) const {
  if (!isActiveAndEnabled() || hidden_) return false;
  WorldBox(*transform(), viewable_ * -0.5f, viewable_ * 0.5f, min, max);
  return true;
}

void ScrollList::SetOrientation(ListOrientation orientation) {
  orientation_ = orientation;
  RepositionItems();
}

void ScrollList::SetItemSpacing(float spacing) {
  spacing_ = spacing;
  RepositionItems();
}

void ScrollList::SetViewableArea(float width, float height) {
  viewable_ = {width, height};
  RepositionItems();
}

Transform* ScrollList::content() {
  if (!content_) content_ = GameObject::Create("Content", transform());
  return content_->transform();
}

void ScrollList::Prune() {
  std::erase_if(items_, [](const Ref<ListItem>& item) { return !item || item->gameObject()->destroyQueued(); });
}

int ScrollList::Count() const {
  int count = 0;
  for (const auto& item : items_)
    if (item && !item->gameObject()->destroyQueued()) ++count;
  return count;
}

ListItem* ScrollList::GetItem(int index) const {
  int at = 0;
  for (const auto& item : items_) {
    if (!item || item->gameObject()->destroyQueued()) continue;
    if (at++ == index) return item.get();
  }
  return nullptr;
}

void ScrollList::InsertItem(ListItem* item, int index) {
  if (!item) return;
  Prune();
  // A row already in this list is taken out before the index is clamped, so inserting it again
  // moves it. With rows A, B, C, inserting A at 3 clamps to 2 and puts it last.
  std::erase_if(items_, [item](const Ref<ListItem>& held) { return held.get() == item; });
  index = std::clamp(index, 0, static_cast<int>(items_.size()));
  items_.insert(items_.begin() + index, Ref<ListItem>(item));
  item->transform()->SetParent(content(), false);
  item->list_ = this;
  RepositionItems();
}

void ScrollList::Release(ListItem& item, bool destroy) {
  item.list_ = nullptr;
  item.index_ = -1;
  if (destroy) {
    Destroy(item.gameObject());
  } else {
    item.transform()->SetParent(nullptr);
  }
}

void ScrollList::RemoveItem(int index, bool destroy) {
  Prune();
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  ListItem* item = items_[static_cast<std::size_t>(index)].get();
  // The reference leaves the vector before the row is released; the pointer taken above is what
  // Release works on.
  items_.erase(items_.begin() + index);
  Release(*item, destroy);
  RepositionItems();
}

void ScrollList::ClearList(bool destroy) {
  Prune();
  for (const auto& held : items_) Release(*held, destroy);
  items_.clear();
  // Ends a timed scroll, which would otherwise move the offset again on the next Update.
  scrollTime_ = 0;
  SetOffset(0);
}

float ScrollList::contentLength() const {
  float length = 0;
  int count = 0;
  for (const auto& item : items_) {
    if (!item || item->gameObject()->destroyQueued()) continue;
    length += Along(item->size());
    ++count;
  }
  return count > 1 ? length + spacing_ * static_cast<float>(count - 1) : length;
}

float ScrollList::maxOffset() const { return std::max(0.0f, contentLength() - Along(viewable_)); }

float ScrollList::scrollPosition() const {
  const float range = maxOffset();
  return range > 0 ? offset_ / range : 0.0f;
}

// Centres each row half its length past a running cursor. In a 400-tall vertical view with
// 100-tall rows and spacing 10, the first two centres lie at y 150 and 40. Each row keeps its own
// z.
void ScrollList::RepositionItems() {
  Prune();
  float cursor = 0;
  int index = 0;
  for (const auto& held : items_) {
    ListItem* item = held.get();
    item->index_ = index++;
    const float length = Along(item->size());
    const float z = item->transform()->localPosition().z;
    if (orientation_ == ListOrientation::Vertical) {
      item->transform()->SetLocalPosition({0, viewable_.y * 0.5f - cursor - length * 0.5f, z});
    } else {
      item->transform()->SetLocalPosition({-viewable_.x * 0.5f + cursor + length * 0.5f, 0, z});
    }
    cursor += length + spacing_;
  }
  // The content may have become shorter, so the old offset is clamped again to the new range.
  SetOffset(offset_);
}

void ScrollList::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxOffset());
  ApplyOffset();
}

// A growing offset moves the content up in a vertical list and left in a horizontal one, bringing
// later rows into view.
void ScrollList::ApplyOffset() {
  if (orientation_ == ListOrientation::Vertical) {
    content()->SetLocalPosition({0, offset_, content()->localPosition().z});
  } else {
    content()->SetLocalPosition({-offset_, 0, content()->localPosition().z});
  }
}

void ScrollList::ScrollListTo(float position) {
  scrollTime_ = 0;
  SetOffset(Clamp01(position) * maxOffset());
}

void ScrollList::ScrollToItem(int index, float seconds) {
  Prune();
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  float start = 0;
  for (int i = 0; i < index; ++i) start += Along(items_[static_cast<std::size_t>(i)]->size()) + spacing_;
  // Late rows cannot always reach the start. Five 100-long rows with spacing 10 in a 400-long view
  // give a range of 140, so row 3, starting at 330, stops at 140.
  const float target = std::clamp(start, 0.0f, maxOffset());
  if (seconds <= 0) {
    scrollTime_ = 0;
    SetOffset(target);
    return;
  }
  // The start and target are fixed here and replace any scroll under way; if the range shrinks
  // meanwhile, SetOffset still clamps each step.
  scrollFrom_ = offset_;
  scrollTo_ = target;
  scrollTime_ = seconds;
  scrollElapsed_ = 0;
}

// Only the content node is switched off. The list's own object stays active, so a timed scroll can
// go on while hidden, but drags are ignored.
void ScrollList::Hide(bool hidden) {
  hidden_ = hidden;
  content()->gameObject()->SetActive(!hidden);
}

void ScrollList::Update() {
  if (scrollTime_ > 0) {
    scrollElapsed_ += Time::unscaledDeltaTime();
    const float t = std::min(1.0f, scrollElapsed_ / scrollTime_);
    SetOffset(scrollFrom_ + (scrollTo_ - scrollFrom_) * t);
    if (t >= 1.0f) scrollTime_ = 0;
  }
  // Runs after the timed step, so a finger move in the same frame has the last word and cancels
  // the scroll.
  HandleDrag();
}

void ScrollList::HandleDrag() {
  if (hidden_ || Input::touchCount() == 0 || UIInput::IsBlocked()) {
    // Hiding or blocking alone does not end a drag; it ends here once no touch is left.
    if (Input::touchCount() == 0) dragging_ = false;
    return;
  }
  const Touch touch = Input::GetTouch(0);
  const Vec3 world = UIInput::ScreenToUIWorld(touch.position);
  // The sign matches ApplyOffset: moving a finger up, or left in a horizontal list, raises the
  // offset.
  const float along = orientation_ == ListOrientation::Vertical ? world.y : -world.x;
  if (touch.phase == TouchPhase::Began) {
    const Vec3 centre = transform()->position();
    const Vec3 scale = transform()->lossyScale();
    const Vec2 area = controlArea();
    // The touch is in world units, so the control area is scaled to match; the absolute values
    // keep the test valid under a mirrored scale.
    dragging_ = std::fabs(world.x - centre.x) <= std::fabs(area.x * scale.x) * 0.5f &&
                std::fabs(world.y - centre.y) <= std::fabs(area.y * scale.y) * 0.5f;
    dragLast_ = along;
  } else if (touch.phase == TouchPhase::Moved && dragging_) {
    scrollTime_ = 0;
    SetOffset(offset_ + along - dragLast_);
    dragLast_ = along;
  } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    dragging_ = false;
  }
}

void ScrollList::OnDestroy() { items_.clear(); }

}  // namespace engine::ui
