#include "pets/QuillbitGenerator.h"

#include "engine/Engine.h"

namespace {
engine::Ref<QuillbitGenerator> instance;
}

QuillbitGenerator* QuillbitGenerator::Instance() { return engine::CachedInstance(instance); }

void QuillbitGenerator::CreatePetAI(const engine::Json& pet, engine::Vec3 /*position*/) { spawned.push_back(pet); }
