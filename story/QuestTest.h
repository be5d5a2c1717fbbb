#pragma once
// Developer object for playing any quest straight away. Placed in a scene, it keeps itself across
// scenes, starts a fresh profile with 100 stars and one pet of every kind, and opens the house;
// while it exists the lobby starts quest `QuestNumber` and every earlier quest counts as cleared.
// Z doubles the game speed, X halves it. Developer builds only.
#ifdef QUILLBIT_DEV_TOOLS
#include "engine/Component.h"
#include "engine/Routine.h"

class QuestTest : public engine::Component {
 public:
  static constexpr int HouseScene = 3;
  static constexpr int StartStars = 100;

  static QuestTest* Instance();
  int QuestNumber = 0;

  void Start() override;
  void Update() override;

 private:
  engine::Routine Prepare();
};
#endif
