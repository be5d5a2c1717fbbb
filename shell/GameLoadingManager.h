#pragma once
// The loading curtain between the house or the live-ops event and a tycoon chapter: it closes over
// the current scene with an animated background, one of the player's pets, a tip and a progress
// bar, does the work of leaving the scene (currency bar away, the cloud save on the way home, the
// back-key stack cleared), loads the next scene showing its progress, sets the new scene's frame
// rate and opens again; in a chapter it then plays the start banner and starts the chapter music.
// It lives on the persistent root of the logo scene.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
class TrackEntry;
namespace ui {
class PackedSprite;
class ProgressBar;
}  // namespace ui
}  // namespace engine
class PetAnimation;

class GameLoadingManager : public engine::Component {
 public:
  static constexpr float BackgroundTimeScale = 2.5f;
  static constexpr int TipCount = 6;
  static constexpr float PetScaleSeconds = 0.4f;
  static constexpr float FadeSeconds = 0.5f;

  static GameLoadingManager* Instance();

  engine::GameObject* Go_Loading = nullptr;
  engine::ui::ProgressBar* PgBar_Loading = nullptr;
  engine::ui::PackedSprite* Ps_LoadingBarBack = nullptr;
  engine::TextMesh* Text_Loading = nullptr;
  engine::TextMesh* Text_Precent = nullptr;
  engine::TextMesh* Text_Tip = nullptr;
  engine::SkeletonAnimation* Sk_LoadingBack = nullptr;
  engine::Transform* Tf_PetParent = nullptr;
  bool BackgroundAnimWait = false;
  engine::Ref<PetAnimation> MyPet;

  // Changes to that scene behind the curtain after `delay` seconds; ignored, with a log line, while
  // another scene change runs.
  void LoadingStart(int next_scene, float delay);
  // The tip and percentage in black, the bar, its back and the caption in white, at that alpha.
  void SetAlpha(float alpha);
  void SetTip();
  // The background's animation finished.
  void Complete(engine::TrackEntry& entry);

  // A game scene is any scene but the house (3) and the live-ops event (8).
  static bool IsGameScene(int sceneIndex) { return sceneIndex != 3 && sceneIndex != 8; }

  void Start() override;
  void OnDestroy() override;

  // The curtain with its named children under the persistent root.
  static GameLoadingManager* Create(engine::Transform* root);

 private:
  void MakePet();
  engine::Routine CurtainRoutine(int next_scene, float delay);
  engine::Routine Fade(bool in);
  engine::Routine PlayBackground(const char* animation, const char* sound);
  void StartChapterMusic();

  bool inputBlocked_ = false;
  static engine::Ref<GameLoadingManager> cache_;
};
