#pragma once
// A binary heap of fixed capacity over items that keep their own slot (HeapIndex) and rank
// themselves (CompareTo > 0: ranks higher). Slot 0 holds the highest; the children of slot i are
// 2i + 1 and 2i + 2. The heap holds pointers and owns nothing.
#include <vector>

template <typename T>
class Heap {
 public:
  // The slots are reserved for the capacity and filled as items arrive, so a search over a large
  // grid pays nothing for the slots it never reaches.
  explicit Heap(int maxHeapSize) { items.reserve(static_cast<std::size_t>(maxHeapSize)); }

  void Add(T* item) {
    item->HeapIndex(currentItemCount);
    if (static_cast<std::size_t>(currentItemCount) == items.size())
      items.push_back(item);
    else
      items[static_cast<std::size_t>(currentItemCount)] = item;
    SortUp(item);
    ++currentItemCount;
  }

  T* RemoveFirst() {
    T* first = items[0];
    --currentItemCount;
    T* last = items[static_cast<std::size_t>(currentItemCount)];
    items[0] = last;
    last->HeapIndex(0);
    SortDown(last);
    return first;
  }

  // After the item's cost fell.
  void UpdateItem(T* item) { SortUp(item); }

  int Count() const { return currentItemCount; }

  bool Contains(const T* item) const {
    const int index = item->HeapIndex();
    return index >= 0 && index < static_cast<int>(items.size()) && items[static_cast<std::size_t>(index)] == item;
  }

 private:
  void SortDown(T* item) {
    while (true) {
      const int left = item->HeapIndex() * 2 + 1;
      const int right = left + 1;
      if (left >= currentItemCount) return;
      int swapIndex = left;
      if (right < currentItemCount && At(left)->CompareTo(*At(right)) < 0) swapIndex = right;
      if (item->CompareTo(*At(swapIndex)) < 0)
        Swap(item, At(swapIndex));
      else
        return;
    }
  }

  void SortUp(T* item) {
    while (item->HeapIndex() > 0) {
      T* parent = At((item->HeapIndex() - 1) / 2);
      if (item->CompareTo(*parent) > 0)
        Swap(item, parent);
      else
        return;
    }
  }

  T* At(int index) const { return items[static_cast<std::size_t>(index)]; }

  void Swap(T* a, T* b) {
    const int ia = a->HeapIndex(), ib = b->HeapIndex();
    items[static_cast<std::size_t>(ia)] = b;
    items[static_cast<std::size_t>(ib)] = a;
    a->HeapIndex(ib);
    b->HeapIndex(ia);
  }

  std::vector<T*> items;
  int currentItemCount = 0;
};
