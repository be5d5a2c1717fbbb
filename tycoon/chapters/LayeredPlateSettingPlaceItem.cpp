/*
 * Switches the plate's sprites on and off and rebuilds Data, the plate's text, from the sprites
 * that are active. Awake has to find the sprites before the Open methods can show them. Each Open
 * method for a layer checks the shown state itself, so a call out of order changes no sprite but
 * still ends in SetData; OpenBase calls SetData only where baseRecomputes is set.
 */
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

#include "house/SpriteSwitcher.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateLooks.h"

using tycoon_station::Show;

void LayeredPlateSettingPlaceItem::Awake() {
  // The counter n runs on through all the calls: name 0 is the base, 1 to 3 the firsts, 4 to 6 the
  // optionals, 7 and 8 the subs. Changing the order of the calls would bind sprites to the wrong
  // layers.
  std::size_t n = 0;
  auto find = [&](SpriteSwitcher*& field) { field = layered_plate::FindLook(this, names_[n++]); };
  find(base);
  for (SpriteSwitcher*& layer : firsts) find(layer);
  for (SpriteSwitcher*& layer : optionals) find(layer);
  for (SpriteSwitcher*& layer : subs) find(layer);
}

bool LayeredPlateSettingPlaceItem::LayerShown(const SpriteSwitcher* layer) const {
  return layer && layer->gameObject()->activeSelf();
}

bool LayeredPlateSettingPlaceItem::BaseShown() const { return LayerShown(base); }

void LayeredPlateSettingPlaceItem::HideLayers(bool firsts_, bool rest) {
  if (firsts_)
    for (SpriteSwitcher* layer : firsts) Show(layer, false);
  if (!rest) return;
  for (SpriteSwitcher* layer : optionals) Show(layer, false);
  for (SpriteSwitcher* layer : subs) Show(layer, false);
}

void LayeredPlateSettingPlaceItem::OpenBase(int upgrade_level) {
  Show(base, true);
  if (base) base->SwitchSprite(upgrade_level);
  HideLayers(true, true);
  if (chapter_.baseRecomputes) SetData();
}

void LayeredPlateSettingPlaceItem::OpenFirst(int index, int upgrade_level) {
  if (BaseShown() && index >= 0 && index < 3) {
    // One first layer at most is shown: index 2 hides 0 and 1, so a new choice replaces the old
    // one.
    for (int i = 0; i < 3; ++i) Show(firsts[i], i == index);
    if (firsts[index]) firsts[index]->SwitchSprite(upgrade_level);
    firstIndex = index;
    if (chapter_.firstClearsLayers) HideLayers(false, true);
  }
  SetData();
}

void LayeredPlateSettingPlaceItem::OpenOptional(int layer, int upgrade_level) {
  SpriteSwitcher* shown = layer >= 0 && layer < 3 ? optionals[layer] : nullptr;
  const bool firstReady = !chapter_.firstGatesLayers || firstIndex >= 0;
  // A layer already shown is left alone and keeps the look it was opened with.
  if (BaseShown() && firstReady && shown && !LayerShown(shown)) {
    Show(shown, true);
    shown->SwitchSprite(upgrade_level);
  }
  SetData();
}

void LayeredPlateSettingPlaceItem::OpenSub(int sub, int upgrade_level) {
  SpriteSwitcher* shown = sub == 0 ? subs[0] : subs[1];
  const bool firstReady = !chapter_.firstGatesLayers || firstIndex >= 0;
  // The two subs exclude each other: once one is shown, neither can be opened until the layers are
  // hidden.
  if (BaseShown() && firstReady && shown && !LayerShown(subs[0]) && !LayerShown(subs[1])) {
    Show(shown, true);
    shown->SwitchSprite(upgrade_level);
  }
  SetData();
}

void LayeredPlateSettingPlaceItem::SetData() {
  // Returning here keeps the earlier Data instead of building a text without a first layer.
  if (chapter_.dataNeedsFirst && firstIndex < 0) return;
  const int sub = LayerShown(subs[0]) ? 0 : LayerShown(subs[1]) ? 1 : -1;
  Data = chapter_.DefaultData(firstIndex, LayerShown(optionals[0]), LayerShown(optionals[1]), LayerShown(optionals[2]),
                              sub);
}

void LayeredPlateSettingPlaceItem::ResetListener() {
  firstIndex = -1;
  Show(base, false);
  HideLayers(true, true);
}
