/*
 * Rolls once at start which variant of a summer decoration shows; other types, or a list without
 * three objects, stay as the scene has them.
 */
#include "house/QuillbitSeasonObjectActiver.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

void QuillbitSeasonObjectActiver::Start() {
  if (type != QuillbitSeasonObjectType::Summer || Go_Objs.size() < 3 || !Go_Objs[0] || !Go_Objs[1] || !Go_Objs[2]) return;
  const float r = engine::Random::Value();
  Go_Objs[0]->SetActive(r >= 0.9f);
  Go_Objs[1]->SetActive(r < 0.9f);
  // A second, separate roll: 0.9 times 0.2 gives the third object in about 18 of 100 starts. Under
  // an inactive parent the second object does not count as active and no roll is made.
  if (Go_Objs[1]->activeInHierarchy() && engine::Random::Value() >= 0.8f) Go_Objs[2]->SetActive(true);
}
