#pragma once
// How a layered-plate chapter's order bubble and its flying copy draw an order text (seven fields:
// first layer or -1, three optional layers, sub layer, processed item, automatic item). Both views
// derive from the chapter's subclass of this, over their scene children found by the chapter's
// names when they wake.
#include <array>
#include <string>
#include <string_view>

class SpriteSwitcher;
struct LayeredPlateChapter;
namespace engine {
class Animator;
class Component;
class GameObject;
}  // namespace engine

struct LayeredPlateOrderView {
  // The scene names, in the order of the fields below; plainPot is "" where the chapter has none.
  struct Names {
    const char* plateGroup;
    const char* base;
    std::array<const char*, 3> firsts;
    std::array<const char*, 3> optionals;
    std::array<const char*, 2> subs;
    const char* processed;
    const char* autoGroup;
    const char* autoItem;
    const char* plainPot;
    const char* dressed;
  };

  engine::GameObject* plateGroup = nullptr;
  SpriteSwitcher* base = nullptr;
  std::array<SpriteSwitcher*, 3> firsts{};
  std::array<SpriteSwitcher*, 3> optionals{};
  std::array<SpriteSwitcher*, 2> subs{};
  SpriteSwitcher* processed = nullptr;
  engine::GameObject* autoGroup = nullptr;
  SpriteSwitcher* autoItem = nullptr;
  engine::GameObject* plainPot = nullptr;
  SpriteSwitcher* dressed = nullptr;
  // Kept for the scene's use; the views do not drive it.
  engine::Animator* color = nullptr;

  void BindView(const engine::Component* owner, const Names& names);
  // Every levelled layer at its station's look.
  void InitViewLooks(const LayeredPlateChapter& chapter) const;
  // Hides the plate group, the processed item and the automatic item's group.
  void HideGroups() const;
  void DrawOrder(std::string_view question) const;
};
