#pragma once
// Base of a row of a scroll list. Rows derive from it and give their size along the list (the
// list lays rows out by it); the list tells a row its index whenever the layout is refreshed.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class ScrollList;

class ListItem : public Component {
 public:
  ListItem() = default;
  explicit ListItem(Vec2 size) : size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // Position in the list, -1 while in none.
  int index() const { return index_; }
  ScrollList* list() const { return list_; }

 private:
  friend class ScrollList;
  Vec2 size_{100, 100};
  int index_ = -1;
  ScrollList* list_ = nullptr;
};

}  // namespace engine::ui
