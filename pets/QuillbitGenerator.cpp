#include "pets/QuillbitGenerator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/text/Format.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"

namespace {
engine::Ref<QuillbitGenerator> instance;
}

QuillbitGenerator* QuillbitGenerator::Instance() { return engine::CachedInstance(instance); }

int QuillbitGenerator::ClampKind(int pet_index) { return std::clamp(pet_index, 0, PetCV::FullCount - 1); }

std::string QuillbitGenerator::HiddenKindKey(int kind) { return engine::Format("PAHFN2O2_{0}", kind); }

bool QuillbitGenerator::IsHiddenKind(int kind) {
  const std::string key = HiddenKindKey(kind);
  return engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key, 1) <= 0;
}

PetAI* QuillbitGenerator::Spawn(engine::Vec3 pos) {
  engine::GameObject* object = engine::Resources::Build(PetAI::Build);
  object->transform()->SetPosition(pos);
  object->transform()->SetRotation(engine::Quaternion::identity());
  return object->GetComponent<PetAI>();
}

PetAI* QuillbitGenerator::CreatePetAI(Pet& p, engine::Vec3 pos) {
  if (IsHiddenKind(p.Index)) return nullptr;
  PetAI* pet = Spawn(pos);
  pet->ProcessStart(p, false);
  return pet;
}

void QuillbitGenerator::CreatePetAIFriendMode(int index, engine::Vec3 pos, int hatIndex, int necklaceIndex,
                                              int glasseIndex) {
  Spawn(pos)->ProcessStartOfFrinedMode(index, hatIndex, necklaceIndex, glasseIndex);
}

PetAnimation* QuillbitGenerator::GetInstantiatedPetAnimation(int pet_index, bool showSpecialParticle) {
  const int kind = ClampKind(pet_index);
  engine::GameObject* object = engine::Resources::Build([kind] { return PetAnimation::Build(kind); });
  auto* anim = object->GetComponent<PetAnimation>();
  if (!showSpecialParticle) anim->SetOffSpecialEffect();
  return anim;
}

engine::GameObject* QuillbitGenerator::BuildPetGraphic(int kind) {
  auto* root = engine::GameObject::Create(PetAnimation::ModelName(kind) + "_Graphic");
  root->AddComponent<engine::SkeletonGraphic>()->Initialize(PetAnimation::ModelName(kind));
  engine::Layers::SetLayerByName(root, "UI");
  return root;
}

engine::SkeletonGraphic* QuillbitGenerator::GetInstantiatedPetGraphic(int pet_index) {
  const int kind = ClampKind(pet_index);
  engine::GameObject* object = engine::Resources::Build([kind] { return BuildPetGraphic(kind); });
  return object->GetComponent<engine::SkeletonGraphic>();
}
