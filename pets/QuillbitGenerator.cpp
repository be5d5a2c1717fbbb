/*
 * Builds bare pet objects on request and records the pets handed over for spawning. Both model
 * getters name their object and its skeleton through one helper, so they treat an index outside
 * the range alike.
 */
#include "pets/QuillbitGenerator.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"

namespace {
engine::Ref<QuillbitGenerator> instance;

// The clamp includes both ends: -3 gives "Pet0", and a number above FullCount gives the same model
// as FullCount itself.
std::string ModelName(int pet_index) { return "Pet" + std::to_string(std::clamp(pet_index, 0, PetCV::FullCount)); }
}  // namespace

QuillbitGenerator* QuillbitGenerator::Instance() { return engine::CachedInstance(instance); }

void QuillbitGenerator::CreatePetAI(Pet* pet, engine::Vec3 /*position*/) {
  if (pet) spawned.push_back(pet);
}

PetAnimation* QuillbitGenerator::GetInstantiatedPetAnimation(int pet_index, bool /*showSpecialParticle*/) {
  const std::string model = ModelName(pet_index);
  auto* object = engine::GameObject::Create(model);
  object->AddComponent<engine::SkeletonAnimation>()->Initialize(model);
  return object->AddComponent<PetAnimation>();
}

engine::SkeletonGraphic* QuillbitGenerator::GetInstantiatedPetGraphic(int pet_index) {
  const std::string model = ModelName(pet_index);
  auto* graphic = engine::GameObject::Create(model)->AddComponent<engine::SkeletonGraphic>();
  graphic->Initialize(model);
  return graphic;
}
