#pragma once
// The booster block of a store package row: one counter per booster the package holds. Rows without
// a block leave Go_Parent empty and ignore both calls.
namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

struct StorePackageInTycoonItemInfo {
  engine::GameObject* Go_Parent = nullptr;
  engine::TextMesh* Text_NotBreakCount = nullptr;
  engine::TextMesh* Text_ImmCreateCount = nullptr;
  engine::TextMesh* Text_DoubleCurrencyCount = nullptr;
  engine::TextMesh* Text_CureAllCount = nullptr;

  void SetActive(bool state);
  // "x{0}" with the count in thousands into all four counters.
  void SetInfo(int itemCount);
};
