/*
 * Collects colours in ColorIndexes, merges them into one and sends a pot of that colour to a free
 * slot. SetUp must run before Start, because it chooses the pots whose resting positions Start
 * records. After that AddPaint fills the mixer, StartPaintMix launches the Mix coroutine, and Mix
 * ends in OpenPaint, which empties the mixer again. A pot that is delivered, thrown away or
 * refused comes back through Callback_ResetAndHide.
 */
#include "tycoon/chapters/PaintMixer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "profile/UserManager.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "shell/OneShot_Audio.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonHarness.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/chapters/PaintItem.h"
#include "tycoon/chapters/RepairItemController.h"

using tycoon_station::GameRunning;
using tycoon_station::Show;

int PaintMixer::GetMergeIndex(int curIndex, int newIndex) {
  // Rows: red, yellow, blue in the mixer; columns: the colour added.
  static constexpr int kTable[3][3] = {{0, 3, 5}, {3, 1, 4}, {5, 4, 2}};
  // Red with blue reads row 0, column 2 and gives 5, purple; the diagonal keeps a colour as it is.
  // A mixed colour, 3 to 5, has no row, so adding to it gives -1.
  if (curIndex == -1) return newIndex;
  if (curIndex < 0 || curIndex > 2 || newIndex < 0 || newIndex > 2) return -1;
  return kTable[curIndex][newIndex];
}

std::string PaintMixer::SkinName(int index) {
  static const char* const kSkins[] = {"red", "yellow", "blue", "orange", "green", "purple"};
  return index >= 0 && index < 6 ? kSkins[index] : "";
}

// Null is also returned when level 0 has no entry either. SetUp then matches by level and finds
// nothing, so that part stays empty: no Items or no Sk_PaintMixer.
const PaintMixer::LevelOfPaintItems* PaintMixer::FallbackFor(int level, const char* what) const {
  // None needed: the look has its own entry.
  for (const LevelOfPaintItems& entry : levelOfPaintItems)
    if (entry.level == level) return nullptr;
  for (const LevelOfPaintItems& entry : levelOfPaintItems)
    if (entry.level == 0) {
      engine::Log::Error("PaintMixer: no entry for " + std::string(what) + " look level " + std::to_string(level) +
                         "; level 0 is used");
      return &entry;
    }
  engine::Log::Error("PaintMixer: no entry for " + std::string(what) + " look level " + std::to_string(level));
  return nullptr;
}

void PaintMixer::SetUp() {
  using T = TycoonObjectType;
  mixer_level = UserManager::GetTycoonUpgradeLevel(T::REPAIR_mixer, StaticSetting::IsEnterBonusMode);
  paint_sprite_level = TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_paint);
  // A look without its entry stands in with level 0's.
  const LevelOfPaintItems* potFallback = FallbackFor(paint_sprite_level, "the pots'");
  const LevelOfPaintItems* mixerFallback = FallbackFor(mixer_level, "the mixer's");
  Items.clear();
  Sk_PaintMixer = nullptr;
  for (const LevelOfPaintItems& entry : levelOfPaintItems) {
    // Pots and machine are chosen separately since their levels can differ: with paint level 2 and
    // mixer level 1 they come from two entries. A fallback is compared by address, as its level is
    // not the one asked for.
    const bool pots = potFallback ? &entry == potFallback : entry.level == paint_sprite_level;
    if (pots)
      Items = entry.Items;
    else
      for (PaintItem* pot : entry.Items) Show(pot, false);
    const bool machine = mixerFallback ? &entry == mixerFallback : entry.level == mixer_level;
    if (machine)
      Sk_PaintMixer = entry.Mixer;
    else
      Show(entry.Mixer, false);
  }
}

void PaintMixer::Start() {
  // ItemPos runs parallel to Items, and a null pot still gets an entry so the indexes match. The
  // positions must be taken before a pot flies, because OpenPaint moves the pots.
  ItemPos.clear();
  for (PaintItem* pot : Items) {
    ItemPos.push_back(pot ? pot->transform()->position() : engine::Vec3{});
    if (!pot) continue;
    pot->Initialize([this](PaintItem* item, bool hide) { Callback_ResetAndHide(item, hide); });
    Show(pot, false);
  }
  // The player's progress decides, not the stage being played.
  const int reference = RepairItemController::ReferenceStage();
  // If PaintMixOpenStage were 10, a reference of 9 or more would allow two colours and 8 only one.
  // Entering from live ops allows two whatever the progress.
  mix_block_value = reference >= TycoonCV::PaintMixOpenStage - 1 || StaticSetting::IsEnterLiveOpsToGame ? 2 : 1;
  PlayOnce("close");
  Show(PgBar_Merge, false);
}

void PaintMixer::PlayOnce(const char* clip) {
  if (Sk_PaintMixer) Sk_PaintMixer->state().SetAnimation(0, clip, false);
}

bool PaintMixer::Valid() const {
  return std::any_of(Items.begin(), Items.end(), [](const PaintItem* pot) { return pot && !pot->Exposure; });
}

void PaintMixer::AddPaint(int index) {
  // The free slot is demanded when the colour goes in, so that the finished mix has somewhere to
  // go.
  if (!Valid() || static_cast<int>(ColorIndexes.size()) >= mix_block_value || IsMixing) return;
  if (std::find(ColorIndexes.begin(), ColorIndexes.end(), index) != ColorIndexes.end()) return;
  // The colour must be stored before the skin is set, because ColorSkinName works from
  // ColorIndexes. Yellow then blue merges -1 to 1, then 1 with 2 to 4, and the skin is "green".
  ColorIndexes.push_back(index);
  if (Sk_PaintMixer) Sk_PaintMixer->SetSkin(ColorSkinName());
  PlayOnce("add_color");
}

int PaintMixer::CurIndex() const {
  int index = -1;
  for (int colour : ColorIndexes) index = GetMergeIndex(index, colour);
  return index;
}

void PaintMixer::StartPaintMix() {
  if (IsMixing || ColorIndexes.empty()) return;
  // This clip loops until Mix clears the tracks. Its name follows the paint's look level, not the
  // mixer's.
  if (Sk_PaintMixer) Sk_PaintMixer->state().SetAnimation(0, "mix_" + std::to_string(paint_sprite_level), true);
  StartCoroutine(Mix());
}

engine::Routine PaintMixer::Mix() {
  IsMixing = true;
  Show(PgBar_Merge, true);
  const double start = engine::Time::time();
  double paused = 0;
  // With the instant booster the time is 0, so the loop below is skipped: nothing is divided by
  // zero, no looping sound starts and the pot comes out at once.
  const float mixTime =
      TycoonGameInformation::IsUseImmediatelyCreateItem ? 0.0f : TycoonCV::ObjectCreateTime(TycoonObjectType::REPAIR_mixer, mixer_level);
  FrequencyFunction::OneShotAudio("Sounds/Chapter01/paint_machine_start");
  if (mixTime > 0) loopSound_ = FrequencyFunction::LoopingAudio("Sounds/Chapter01/paint_machine");
  // Paused time is added to the limit: a 3 s mix paused for 1 s ends about 4 s after the start.
  // The end of the game also breaks the loop, and the clean-up below still runs.
  while (engine::Time::time() - start < mixTime + paused && GameRunning()) {
    if (IsPause) {
      // One fixed step is added per pass, which matches the single FixedStep awaited at the end of
      // the loop.
      paused += engine::Time::fixedDeltaTime();
      if (OneShot_Audio* sound = loopSound_.get()) sound->Pause();
    } else {
      const double f = (engine::Time::time() - start - paused) / mixTime;
      // The bar empties as the mix goes on: 1 s into a 4 s mix it shows 0.75.
      if (PgBar_Merge) PgBar_Merge->SetValue(static_cast<float>(1 - f));
      if (OneShot_Audio* sound = loopSound_.get()) sound->Resume();
    }
    co_await engine::FixedStep();
  }
  Show(PgBar_Merge, false);
  if (Sk_PaintMixer) {
    Sk_PaintMixer->state().ClearTracks();
    Sk_PaintMixer->SetToSetupPose();
  }
  PlayOnce("close");
  IsMixing = false;
  if (OneShot_Audio* sound = loopSound_.get()) sound->Die();
  loopSound_ = nullptr;
  // When the game has ended the contents stay.
  if (GameRunning()) OpenPaint();
}

void PaintMixer::OpenPaint() {
  for (std::size_t i = 0; i < Items.size(); ++i) {
    PaintItem* pot = Items[i];
    // An exposed pot occupies its slot. The first free one is used and the loop ends there; if
    // there is none, the colours stay in the mixer.
    if (!pot || pot->Exposure) continue;
    pot->gameObject()->SetActive(true);
    // The pot rests at its slot while hidden, so it is moved to the creation point first to fly
    // out from there.
    if (Tf_ItemCreatePos) pot->transform()->SetPosition(Tf_ItemCreatePos->position());
    pot->ExposureItem(CurIndex(), i < ItemPos.size() ? ItemPos[i] : pot->transform()->position());
    // Must follow ExposureItem: once ColorIndexes is empty, CurIndex gives -1 and the pot would
    // lose its colour.
    ClearMixer();
    return;
  }
}

void PaintMixer::ClearMixer() {
  ColorIndexes.clear();
  PlayOnce("close");
}

void PaintMixer::Pause(bool state) {
  // Mix reads this flag at every step, while flights already under way have to be paused pot by
  // pot.
  IsPause = state;
  for (PaintItem* pot : Items)
    if (pot && pot->Exposure) pot->PauseMove(state);
}

void PaintMixer::Callback_ResetAndHide(PaintItem* item, bool hide) {
  for (std::size_t i = 0; i < Items.size(); ++i) {
    if (Items[i] != item) continue;
    // The pot returns to its slot in both cases: a refused one stays visible there, a hidden one
    // waits there for the next mix.
    if (i < ItemPos.size()) item->transform()->SetPosition(ItemPos[i]);
    item->gameObject()->SetActive(!hide);
    return;
  }
}
