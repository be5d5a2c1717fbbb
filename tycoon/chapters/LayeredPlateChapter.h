#pragma once
// What tells the two layered-plate chapters apart (the flower pots and the seafood dishes): one
// table per chapter, read by the shared controller, plate, plate item, dressable item, order views
// and tutorial script. A plate is a base (pot or dish), one of three first layers (grass colour or
// main), three optional layers, one of two sub layers (wrapping or sauce); beside it a processing
// creator (water or drink), an automatic creator (small plants or rice) and a station that dresses
// the automatic creator's items (a decorative pot or the rice decoration).
#include <array>
#include <string>

#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"

struct LayeredPlateChapter {
  TycoonGameType game = TycoonGameType::None;

  // Station types, also the looks of the layers they put on the plate.
  TycoonObjectType baseStation = TycoonObjectType::None;
  std::array<TycoonObjectType, 3> firstStations{};
  std::array<TycoonObjectType, 3> optionalStations{};
  std::array<TycoonObjectType, 2> subStations{};
  TycoonObjectType dressStation = TycoonObjectType::None;
  TycoonObjectType processingCreator = TycoonObjectType::None;
  TycoonObjectType processedItem = TycoonObjectType::None;
  TycoonObjectType autoCreator = TycoonObjectType::None;
  TycoonObjectType autoItem = TycoonObjectType::None;

  // The kinds handed to the plate and to the customers.
  TycoonCompleteItemType baseKind{};
  TycoonCompleteItemType firstKind{};
  std::array<TycoonCompleteItemType, 3> optionalKinds{};
  TycoonCompleteItemType subKind{};
  TycoonCompleteItemType plateKind{};
  TycoonCompleteItemType processedKind{};
  TycoonCompleteItemType autoKind{};

  // Played after the plate answered a station's layer; the dressing sound only when an item was dressed.
  std::string baseSound, firstSound, optionalSound, subSound, dressSound;
  // The tutorial script's actions play the station sounds too.
  bool tutorialSounds = false;

  // The flower pots: the pot and small-pot stations hide the station guide, a layer without a pot
  // points the guide at the pot station.
  bool guides = false;
  // The flower pots: every layer but the first needs the first (the colour); the dishes need only the dish.
  bool firstGatesLayers = false;
  // The flower pots: the plate's text stays as it is until a first layer is chosen; the dishes
  // always write it, -1 first field included.
  bool dataNeedsFirst = false;
  // The flower pots: putting the pot recomputes the text; the dish does not.
  bool baseRecomputes = false;
  // The flower pots: a colour clears the flowers and the wrapping; a main keeps the garnishes and sauce.
  bool firstClearsLayers = false;

  // The served texts: the plate's five fields with the simple-item tail, a processed item, an
  // automatic item (dressed or plain), and the plate's five fields themselves.
  std::string (*PlateData)(const std::string& defaultData) = nullptr;
  std::string (*ProcessedData)() = nullptr;
  std::string (*AutoData)(bool dressed) = nullptr;
  std::string (*DefaultData)(int first, bool layer1, bool layer2, bool layer3, int sub) = nullptr;

  // The look level of a station's layer (its upgrade look).
  static int Look(TycoonObjectType station);
  // The first-layer station of an index: 0, 1, anything else the third.
  TycoonObjectType FirstStation(int index) const { return firstStations[index == 0 ? 0 : index == 1 ? 1 : 2]; }

  static const LayeredPlateChapter& Plants();
  static const LayeredPlateChapter& Seafood();
};
