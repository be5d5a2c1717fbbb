#pragma once
// The opening cartoon of scene 1: one skeletal clip "opening" with captions that change on its
// events, over a colour cover that fades away first. The first touch after the cover fade starts a
// 1 s black fade; the clip's end or the fade's end loads the scene the starter named, whichever
// comes first, and only that once.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class TextMesh;
class TrackEntry;
struct SkeletonEvent;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class CartoonSkipBtn;
class SpriteColorSmoothChanger;

class CartoonManager : public engine::Component {
 public:
  static constexpr const char* SkeletonName = "Cartoon";
  static constexpr const char* ClipName = "opening";
  static constexpr float FirstCaptionSeconds = 1.0f;
  static constexpr float EndCaptionSeconds = 0.5f;
  // Out and in, each half of it.
  static constexpr float CaptionChangeSeconds = 1.6f;
  static constexpr float SkipFadeSeconds = 1.0f;

  static CartoonManager* Instance();

  engine::SkeletonAnimation* Sk_Cartoon = nullptr;
  engine::TextMesh* Text_Description = nullptr;
  engine::ui::PackedSprite* Ps_Block = nullptr;
  CartoonSkipBtn* skipBtn = nullptr;
  bool IsWait = false;
  bool IsNext = false;
  bool ValidSkip = false;
  int NextScene = 2;
  SpriteColorSmoothChanger* SceneColorChanger = nullptr;

  void Initialize(engine::Color startColor, engine::Color endColor, int nextScene);
  void Skip();
  void DisableSkipBtnCallback();
  // The clip's named events and its completion.
  void Event(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
  void Complete(engine::TrackEntry& entry);

  void Update() override;

  static void BuildScene();

 private:
  engine::Routine CaptionChange(float changeTime, std::string next, bool fadeOut, bool fadeIn);
  engine::Routine EndFade();
  void StartCaption(float changeTime, std::string next, bool fadeOut, bool fadeIn);
  void LoadNextScene();

  std::vector<engine::RoutineHandle> captions_;
  bool listening_ = false;
  bool loaded_ = false;
  static engine::Ref<CartoonManager> cache_;
};
