#pragma once
// What lies on the chicken plate: the chicken and up to four garnishes, plain objects shown or not.
// Its item text is the chicken order of what shows.
#include "tycoon/TycoonGameSettingPlaceItem.h"

namespace engine {
class GameObject;
}

class GardenPartyGame_ChickenSettingPlaceItem : public TycoonGameSettingPlaceItem {
 public:
  engine::GameObject* Main = nullptr;
  engine::GameObject* Garnish1 = nullptr;
  engine::GameObject* Garnish2 = nullptr;
  engine::GameObject* Garnish3 = nullptr;
  engine::GameObject* Garnish4 = nullptr;
  int MyMainIndex = -1;

  void OpenMainDish();
  // Each garnish only on the chicken, and once.
  void OpenGarnish1() { OpenGarnish(Garnish1); }
  void OpenGarnish2() { OpenGarnish(Garnish2); }
  void OpenGarnish3() { OpenGarnish(Garnish3); }
  void OpenGarnish4() { OpenGarnish(Garnish4); }
  void SetData();

 protected:
  void ResetListener() override;

 private:
  void OpenGarnish(engine::GameObject* garnish);
};
