// Animator controller files: any text gives a controller (a malformed one with no clips), and its
// clips, triggers, bools and clip chains run on the clock without trouble, driving a skeleton too.
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TemporaryResourceRoot folder;
  folder.Write("Meta/Animators/Fuzz.json", fuzz::Bytes(data, size));

  auto engine = fuzz::FreshEngine();
  engine::GameObject* object = engine::GameObject::Create("Fuzz");
  auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize("Fuzz");
  auto* animator = object->AddComponent<engine::Animator>();
  animator->Initialize("Fuzz");
  animator->SetSkeleton(skeleton);
  const auto clips = animator->clips();
  for (const auto& clip : clips) {
    fuzz::Check(animator->Play(clip.name), "a clip of the controller plays");
    for (int frame = 0; frame < 4; ++frame) engine->StepFrame(0.3f);
    animator->SetTrigger(clip.name);
    animator->SetBool(clip.name, true);
    engine->StepFrame(0.3f);
    animator->SetBool(clip.name, false);
    engine->StepFrame(0.3f);
    (void)animator->normalizedTime();
  }
  animator->SetSpeed(0);
  engine->StepFrame(0.3f);
  return 0;
}
