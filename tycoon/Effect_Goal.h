#pragma once
// A goal icon: a flying icon on the effect's own object that hides the object when it lands, and a
// burst at its start that only score goals show.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "tycoon/TycoonGameMode.h"

class AbsorbingEffect;
namespace engine {
class SkeletonAnimation;
}

class Effect_Goal : public engine::Component {
 public:
  AbsorbingEffect* effect = nullptr;
  engine::SkeletonAnimation* Sk_Explosion = nullptr;
  bool IsAnimation = false;

  void Initialize();
  // Ignored while busy.
  void Play(const std::string& skinName, TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, float startScale,
            float endScale);

 private:
  void Complete() { IsAnimation = false; }
};
