#pragma once
// An automatic creator's item that a station can dress (a small plant put in a decorative pot, rice
// with its decoration). IsSetSkin holds once it is dressed; showing the item anew undresses it.
#include <string_view>

#include "tycoon/TycoonGameCreatedObject.h"

class SpriteSwitcher;
namespace engine {
class GameObject;
}

class LayeredPlateDressedObject : public TycoonGameCreatedObject {
 public:
  void Awake() override;
  // False when it was dressed already.
  bool Dress(int spriteLevel);

 protected:
  // plainName: the look shown while undressed ("" for none); dressName: the dressed look.
  LayeredPlateDressedObject(std::string_view plainName, std::string_view dressName)
      : plainName_(plainName), dressName_(dressName) {}
  void ExposureItemBroadCast() override;

  engine::GameObject* plain = nullptr;
  SpriteSwitcher* dressed = nullptr;

 private:
  std::string_view plainName_;
  std::string_view dressName_;
};
