/*
 * Keeps which layers the plate has taken as flags and decides from them what happens to a layer
 * handed over. CheckValidRelay only works out _ValidRelay; ReceiveListener applies the same order
 * rules, sets the flag, has the child item show the layer at its station's look and replies. The
 * base must come first, and where firstGatesLayers is set the first layer must come before
 * optional and sub layers.
 */
#include "tycoon/chapters/LayeredPlateSettingPlace.h"

#include "engine/GameObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonText.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

void LayeredPlateSettingPlace::Callback_ResetAndHideListener(bool hide) {
  // A reset that does not hide the plate keeps the flags, so its layers still count as placed.
  if (!hide) return;
  baseSet = firstSet = subSet = false;
  for (bool& set : optionalSet) set = false;
}

void LayeredPlateSettingPlace::InitListener() {
  childItem_ = Item ? Item->gameObject()->GetComponent<LayeredPlateSettingPlaceItem>() : nullptr;
}

void LayeredPlateSettingPlace::CheckValidRelay(TycoonCompleteItemType type) {
  _ValidRelay = false;
  if (!baseSet) return;
  if (type == chapter_.firstKind) {
    // A colour only needs the pot; a main also must not be there yet.
    _ValidRelay = chapter_.firstGatesLayers || !firstSet;
    return;
  }
  if (chapter_.firstGatesLayers && !firstSet) return;
  for (int i = 0; i < 3; ++i)
    if (type == chapter_.optionalKinds[i]) _ValidRelay = !optionalSet[i];
  if (type == chapter_.subKind) _ValidRelay = !subSet;
}

void LayeredPlateSettingPlace::ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                                               const std::function<void(int)>& answer) {
  auto reply = [&](int value) {
    if (answer) answer(value);
  };
  LayeredPlateSettingPlaceItem* item = childItem_;
  if (type == chapter_.baseKind) {
    // A second base gets no answer, unlike a repeated layer further down, which is answered with
    // 1.
    if (baseSet) return;
    baseSet = true;
    if (item) item->OpenBase(LayeredPlateChapter::Look(chapter_.baseStation));
    reply(0);
    return;
  }
  if (!baseSet) {
    if (chapter_.guides)
      if (TycoonGameManager* session = TycoonGameManager::Instance()) session->GuideOn(chapter_.baseStation, 0);
    return;
  }
  if (type == chapter_.firstKind) {
    if (firstSet) return reply(1);
    const int index = tycoon_text::ParseInt(data).value_or(0);
    firstSet = true;
    if (item) item->OpenFirst(index, LayeredPlateChapter::Look(chapter_.FirstStation(index)));
    reply(0);
    return;
  }
  if (chapter_.firstGatesLayers && !firstSet) return;
  for (int i = 0; i < 3; ++i) {
    if (type != chapter_.optionalKinds[i]) continue;
    if (optionalSet[i]) return reply(1);
    optionalSet[i] = true;
    if (item) item->OpenOptional(i, LayeredPlateChapter::Look(chapter_.optionalStations[i]));
    reply(0);
    return;
  }
  if (type == chapter_.subKind) {
    if (subSet) return reply(1);
    subSet = true;
    // Folds the number to 0 or 1 so it can index the two sub stations: "0" or text that does not
    // parse gives 0, "1" and "7" both give 1.
    const int sub = tycoon_text::ParseInt(data).value_or(0) == 0 ? 0 : 1;
    if (item) item->OpenSub(sub, LayeredPlateChapter::Look(chapter_.subStations[sub]));
    reply(0);
  }
}
