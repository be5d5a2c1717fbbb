/*
 * Translates between layer names and numbers by scanning one small constant table, and builds
 * masks from names. NameToLayer reports an unknown name as -1, and the two callers here that take
 * names turn that into a warning.
 */
#include "engine/Layers.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
struct Named {
  std::string_view name;
  int layer;
};
// The size must match the rows: a spare slot would hold an empty name and layer 0, so an empty
// name would resolve to Default.
constexpr std::array<Named, 11> kTable{{
    {"Default", Layers::Default},
    {"UI", Layers::UI},
    {"Ground", Layers::Ground},
    {"OnGridUI", Layers::OnGridUI},
    {"MapBlock", Layers::MapBlock},
    {"PetUI", Layers::PetUI},
    {"TycoonReady", Layers::TycoonReady},
    {"TycoonComplete", Layers::TycoonComplete},
    {"Obstacle", Layers::Obstacle},
    {"NotDestination", Layers::NotDestination},
    {"Rug", Layers::Rug},
}};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (const auto& entry : kTable)
    if (entry.name == name) return entry.layer;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  for (const auto& entry : kTable)
    if (entry.layer == layer) return entry.name;
  return {};
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("Layers: no layer named \"" + std::string(name) + "\"");
      continue;
    }
    // "UI" and "Ground" give 32 | 256 = 288.
    mask |= Mask(layer);
  }
  return mask;
}

bool Layers::SetLayerByName(GameObject* root, std::string_view name) {
  const int layer = NameToLayer(name);
  if (!root || layer < 0) {
    // A null root with a known name returns false without a log line.
    if (layer < 0) Log::Warning("Layers: no layer named \"" + std::string(name) + "\"");
    return false;
  }
  root->SetLayerRecursively(layer);
  return true;
}

}  // namespace engine
