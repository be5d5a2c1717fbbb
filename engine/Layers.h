#pragma once
// Named layers with fixed numbers, one table for the whole game. A layer's mask has the one bit
// 1 << number, so the number is log2 of its mask. Objects carry the number (GameObject::layer());
// cameras cull and rays filter by masks.
#include <initializer_list>
#include <string_view>

namespace engine {

class GameObject;

struct Layers {
  static constexpr int Default = 0;
  static constexpr int UI = 5;
  static constexpr int Ground = 8;
  static constexpr int OnGridUI = 9;
  static constexpr int MapBlock = 10;
  static constexpr int PetUI = 11;
  // The tycoon stations that can be tapped, and the finished items that can be handed on.
  static constexpr int TycoonReady = 12;
  static constexpr int TycoonComplete = 13;
  // The house floor: what pets cannot cross, floor that is never a walk's destination, and rugs,
  // floor that costs more to cross.
  static constexpr int Obstacle = 14;
  static constexpr int NotDestination = 15;
  static constexpr int Rug = 16;
  static constexpr int kCount = 32;

  static constexpr int kEverything = ~0;
  static constexpr int kNothing = 0;

  // The number of a named layer, or -1 for a name the table does not hold.
  static int NameToLayer(std::string_view name);
  // The name of a layer number; empty for a number without a name.
  static std::string_view LayerToName(int layer);
  // Mask of one layer number (0 for a number outside 0..31).
  static constexpr int Mask(int layer) { return layer >= 0 && layer < kCount ? static_cast<int>(1u << layer) : 0; }
  // Mask of the named layers; an unknown name adds nothing and is logged.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Puts an object and everything under it on the named layer ("UI" for models shown in popups);
  // an unknown name is logged and changes nothing.
  static bool SetLayerByName(GameObject* root, std::string_view name);
  // True when `layer` is in `mask`.
  static constexpr bool InMask(int layer, int mask) { return (Mask(layer) & mask) != 0; }
};

}  // namespace engine
