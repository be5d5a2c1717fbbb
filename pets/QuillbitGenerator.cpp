#include "pets/QuillbitGenerator.h"

#include "engine/Engine.h"

namespace {
engine::Ref<QuillbitGenerator> instance;
}

QuillbitGenerator* QuillbitGenerator::Instance() { return engine::CachedInstance(instance); }

void QuillbitGenerator::CreatePetAI(Pet* pet, engine::Vec3 /*position*/) {
  if (pet) spawned.push_back(pet);
}
