// Skeleton metadata files: any text gives a model (a malformed one the empty model), and a model's
// clips play, loop, queue and raise their events on the clock without trouble.
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TemporaryResourceRoot folder;
  folder.Write("Meta/Skeletons/Fuzz.json", fuzz::Bytes(data, size));

  auto engine = fuzz::FreshEngine();
  auto* skeleton = engine::GameObject::Create("Fuzz")->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize("Fuzz");
  const engine::SkeletonData& model = skeleton->data();
  fuzz::Check(model.defaultSkin() != nullptr, "a model has a default skin");
  for (const auto& skin : model.skins()) skeleton->SetSkin(skin->name());
  const auto& animations = model.animations();
  for (std::size_t i = 0; i < animations.size() && i < 8; ++i) {
    skeleton->state().SetAnimation(0, animations[i].name, i % 2 == 0);
    skeleton->state().AddAnimation(1, animations[i].name, false, 0);
    (void)skeleton->state().Duration(animations[i].name);
    for (int frame = 0; frame < 6; ++frame) engine->StepFrame(0.25f);
  }
  skeleton->state().SetAnimation(0, "no such clip", true);
  engine->StepFrame(0.25f);
  (void)skeleton->DrawSize();
  (void)skeleton->DrawLabel();
  return 0;
}
