#pragma once
// What a layered plate shows: the base, one of three first layers, three optional layers and one of
// two sub layers, each a sprite at its station's look. Which layers are shown is the truth the
// plate's text is computed from. The chapter classes name the layers; their scene children are
// found by those names when the item wakes.
#include <array>
#include <string>

#include "tycoon/TycoonGameSettingPlaceItem.h"

class SpriteSwitcher;
struct LayeredPlateChapter;

class LayeredPlateSettingPlaceItem : public TycoonGameSettingPlaceItem {
 public:
  void Awake() override;

  void OpenBase(int upgrade_level);
  void OpenFirst(int index, int upgrade_level);
  void OpenOptional(int layer, int upgrade_level);
  void OpenSub(int sub, int upgrade_level);
  void SetData();

  // The first layer chosen, -1 for none.
  int FirstIndex() const { return firstIndex; }
  bool BaseShown() const;
  bool LayerShown(const SpriteSwitcher* layer) const;

 protected:
  explicit LayeredPlateSettingPlaceItem(const LayeredPlateChapter& chapter, std::array<const char*, 9> names)
      : chapter_(chapter), names_(names) {}
  void ResetListener() override;

  SpriteSwitcher* base = nullptr;
  std::array<SpriteSwitcher*, 3> firsts{};
  std::array<SpriteSwitcher*, 3> optionals{};
  std::array<SpriteSwitcher*, 2> subs{};
  int firstIndex = -1;

 private:
  void HideLayers(bool firsts_, bool rest);
  const LayeredPlateChapter& chapter_;
  // The scene names of base, firsts, optionals and subs, in that order.
  std::array<const char*, 9> names_;
};
