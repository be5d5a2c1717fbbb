#pragma once
// The base of every object that can be handed on from a station (an item in a slot, a raw material
// on a cooker, the item on a serving place): it hears the outcome of a relay, taken, refused, not
// usable here or thrown away. The listeners are empty here; each kind of item overrides them.
#include "engine/Component.h"
#include "tycoon/TycoonGameObjectTypeForDrop.h"

class TycoonGameCompleteObjParent : public engine::Component {
 public:
  virtual void DeleteListener() {}
  virtual void ReceiveSuccessListener() {}
  virtual void ReceiveFailListener() {}
  virtual void NotWorkListener() {}

  void ReceiveSuccessCallback() { ReceiveSuccessListener(); }
  void ReceiveFailCallback() { ReceiveFailListener(); }
  void NotWorkCallback() { NotWorkListener(); }
  // The item is thrown away: the trash sound and the drop burst where it lies, the stage's Drop
  // failure when it has one and a game runs, then DeleteListener.
  void DeleteCallback(TycoonGameObjectTypeForDrop type);
};
