#include "pets/QuillbitGenerator.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"

namespace {
engine::Ref<QuillbitGenerator> instance;
}

QuillbitGenerator* QuillbitGenerator::Instance() { return engine::CachedInstance(instance); }

void QuillbitGenerator::CreatePetAI(Pet* pet, engine::Vec3 /*position*/) {
  if (pet) spawned.push_back(pet);
}

PetAnimation* QuillbitGenerator::GetInstantiatedPetAnimation(int pet_index, bool /*showSpecialParticle*/) {
  const int kind = std::clamp(pet_index, 0, PetCV::FullCount - 1);
  auto* model = engine::GameObject::Create("Pet_" + std::to_string(kind));
  model->AddComponent<engine::SkeletonAnimation>()->Initialize(PlaceholderModel);
  return model->AddComponent<PetAnimation>();
}
