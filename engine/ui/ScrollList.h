#pragma once
// A scrolling list of rows (ListItem) laid out one after another from the top (vertical) or the left
// (horizontal) of its viewable area, which is centred on the list's object. Rows are parented into the
// content node, a child named "Content" that moves as the list scrolls: the scroll offset runs from 0
// (the first row at the start) to the content's length less the viewable length.
//
// Scrolling to a row over time is linear on unscaled time, so lists scroll while the game is paused.
// A finger dragged inside the viewable area (through the UI camera) scrolls the list too.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/ClipArea.h"
#include "engine/ui/ListItem.h"

namespace engine::ui {

enum class ListOrientation { Vertical = 0, Horizontal = 1 };

class ScrollList : public Component, public ClipArea {
 public:
  ScrollList() = default;
  explicit ScrollList(ListOrientation orientation) : orientation_(orientation) {}

  ListOrientation orientation() const { return orientation_; }
  void SetOrientation(ListOrientation orientation);
  // Gap between rows, in local units.
  float itemSpacing() const { return spacing_; }
  void SetItemSpacing(float spacing);

  void SetViewableArea(float width, float height);
  float viewableWidth() const { return viewable_.x; }
  float viewableHeight() const { return viewable_.y; }
  // The area that takes drags; the viewable area unless set.
  void SetControlArea(float width, float height) { control_ = {width, height}; }
  Vec2 controlArea() const { return control_.x > 0 || control_.y > 0 ? control_ : viewable_; }

  // The node rows are parented into (made on first use).
  Transform* content();

  // Puts a row at `index` (clamped to 0..Count()), parents it into the content and lays the list out.
  void InsertItem(ListItem* item, int index);
  void AddItem(ListItem* item) { InsertItem(item, Count()); }
  // Takes the row out; destroys its object when asked, else leaves it unparented.
  void RemoveItem(int index, bool destroy);
  // Removes every row, destroying their objects when asked.
  void ClearList(bool destroy);
  int Count() const;
  ListItem* GetItem(int index) const;

  // Lays the rows out again (after a row changed its size) and keeps the offset in range.
  void RepositionItems();
  // The same, after the viewable area or the list's placement changed.
  void UpdateCamera() { RepositionItems(); }

  // Length of all rows with their gaps, along the list.
  float contentLength() const;
  float maxOffset() const;
  float scrollOffset() const { return offset_; }
  // 0..1 across the scrollable range (0 with nothing to scroll).
  float scrollPosition() const;
  // Jumps to a position 0..1; stops a scroll in progress.
  void ScrollListTo(float position);
  void ScrollToStart() { ScrollListTo(0); }
  // Brings row `index` to the start of the view (as far as the range allows), linearly over `seconds`;
  // 0 jumps there.
  void ScrollToItem(int index, float seconds);
  bool scrolling() const { return scrollTime_ > 0; }

  void Hide(bool hidden);
  bool IsHidden() const { return hidden_; }

  void Update() override;
  void OnDestroy() override;
  // Rows are cut to the viewable area.
  bool ClipWorldRect(Vec2& min, Vec2& max) const override;

 private:
  void SetOffset(float offset);
  void ApplyOffset();
  float Along(Vec2 size) const { return orientation_ == ListOrientation::Vertical ? size.y : size.x; }
  void Prune();
  static void Release(ListItem& item, bool destroy);
  void HandleDrag();

  ListOrientation orientation_ = ListOrientation::Vertical;
  float spacing_ = 0;
  Vec2 viewable_{400, 400};
  Vec2 control_{};
  Ref<GameObject> content_;
  std::vector<Ref<ListItem>> items_;
  float offset_ = 0;
  float scrollFrom_ = 0, scrollTo_ = 0, scrollTime_ = 0, scrollElapsed_ = 0;
  bool hidden_ = false;
  bool dragging_ = false;
  float dragLast_ = 0;
};

}  // namespace engine::ui
