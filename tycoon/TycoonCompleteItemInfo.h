#pragma once
// An item on its way from a station to a serving place or a customer, with the state of its
// double-touch discard.
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tycoon/TycoonCompleteItemType.h"

struct TycoonCompleteItemInfo {
  // Seconds of game time within which a second touch throws the item away.
  static constexpr float DropTouchInterval = 0.5f;

  TycoonCompleteItemInfo(TycoonCompleteItemType type_, std::string data_, engine::GameObject* target)
      : type(type_), data(std::move(data_)), Go_Target(target) {}

  // True for the second touch of a double touch; any other touch arms the gesture anew and answers
  // false.
  bool ValidDrop();

  TycoonCompleteItemType type;
  std::string data;
  bool IsDropReady = false;
  float DropFirstTouchTime = 0;
  // The object that shows the item.
  engine::Ref<engine::GameObject> Go_Target;
};
