#pragma once
// Fades a group of sprites, texts and skeletons together. Store slots and stage rows derive from it.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class SkeletonAnimation;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class UIAlphaController : public engine::Component {
 public:
  std::vector<engine::ui::PackedSprite*> packedSprites;
  std::vector<engine::TextMesh*> textMeshPros;
  std::vector<engine::SkeletonAnimation*> spines;

  // A new fade replaces one still running, so the latest call decides where the group ends. An
  // effecting fade-in also gives the object a small punch.
  virtual void FadeIn(float animationTime, bool effecting);
  // Ends by deactivating the object.
  virtual void FadeOut(float animationTime, bool effecting);
  // Alpha on every member, each keeping its colour.
  virtual void SetAlpha(float a);
  virtual void SetColor(engine::Color c);

 private:
  void Fade(float animationTime, bool effecting, bool in);
  engine::Routine Fading(float animationTime, bool in);
  void Finish(bool in);

  engine::RoutineHandle fade_;
};
