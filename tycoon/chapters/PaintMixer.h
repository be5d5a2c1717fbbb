#pragma once
// The repair chapter's paint mixer. Each touch on a colour source puts one primary colour in (two
// from the mixing stage on); a touch on the mixer mixes them for the mixer's time and puts a pot of
// the resulting colour on a free slot. Colours: 0 red, 1 yellow, 2 blue, 3 orange, 4 green,
// 5 purple; the mixer's skins are named after them.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class CircleProgressBar;
class OneShot_Audio;
class PaintItem;
namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

class PaintMixer : public engine::Component {
 public:
  // The pot slots and the mixer machine of one look level.
  struct LevelOfPaintItems {
    int level = 0;
    std::vector<PaintItem*> Items;
    engine::SkeletonAnimation* Mixer = nullptr;
  };

  std::vector<LevelOfPaintItems> levelOfPaintItems;
  engine::SkeletonAnimation* Sk_PaintMixer = nullptr;
  std::vector<PaintItem*> Items;
  CircleProgressBar* PgBar_Merge = nullptr;
  bool IsMixing = false;
  std::vector<int> ColorIndexes;
  std::vector<engine::Vec3> ItemPos;
  engine::Transform* Tf_ItemCreatePos = nullptr;
  bool IsPause = false;
  int mixer_level = 0;
  int paint_sprite_level = 0;
  int mix_block_value = 1;

  // The colour of mixing cur with added, -1 for no colour; -1 as cur gives added.
  static int GetMergeIndex(int curIndex, int newIndex);
  // The skin name of a colour; empty outside 0 to 5.
  static std::string SkinName(int index);

  // The first half of the set-up, once the scene object is built: the pot slots and the mixer of the
  // player's looks; the other looks hidden. A look with no entry falls back to level 0, logged.
  void SetUp();
  // The second half, when the scene starts.
  void Start() override;

  void AddPaint(int index);
  void StartPaintMix();
  void Pause(bool state);
  bool Valid() const;
  int CurIndex() const;
  std::string ColorSkinName() const { return SkinName(CurIndex()); }
  void OpenPaint();
  void ClearMixer();
  void Callback_ResetAndHide(PaintItem* item, bool hide);

 private:
  engine::Routine Mix();
  void PlayOnce(const char* clip);
  // Level 0's entry for a look level without one (logged); null when the level has its own.
  const LevelOfPaintItems* FallbackFor(int level, const char* what) const;

  engine::Ref<OneShot_Audio> loopSound_;
};
