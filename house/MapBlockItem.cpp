/*
 * Fades a locked area's sign and picture by rewriting their alpha each frame. A tap runs the
 * sign's routine, with IsShowingText keeping a second one from starting. Unlocking stops that
 * routine first, then fades the picture in a routine of its own and hands over to the callback.
 */
#include "house/MapBlockItem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/SpriteRenderer.h"
#include "shell/FrequencyFunction.h"

namespace {
constexpr engine::Color kClear{1, 1, 1, 0};
}

void MapBlockItem::Start() { SetColor(kClear); }

void MapBlockItem::SetColor(engine::Color c) {
  for (engine::TextMesh* text : TMP)
    if (text) text->SetColor(c);
}

void MapBlockItem::SetOffFloorBlock() {
  if (floorBlocks) floorBlocks->SetActive(false);
}

void MapBlockItem::ShowEffect() {
  if (TMP.empty() || IsShowingText) return;
  IsShowingText = true;
  SetColor(kClear);
  sign_ = StartCoroutine(SignRoutine());
}

// With SignSeconds at 2, this is 0.5 s in, 1 s at full and 0.5 s out; 0.125 s into the first fade
// the alpha is 0.25.
engine::Routine MapBlockItem::SignRoutine() {
  const float fade = SignSeconds / 4, hold = SignSeconds / 2;
  double start = engine::Time::time();
  while (engine::Time::time() - start < fade) {
    SetColor({1, 1, 1, static_cast<float>((engine::Time::time() - start) / fade)});
    co_await engine::NextFrame();
  }
  // The last frame of the loop falls short of 1, so full alpha is set here.
  SetColor({1, 1, 1, 1});
  co_await engine::Seconds(hold);
  start = engine::Time::time();
  while (engine::Time::time() - start < fade) {
    SetColor({1, 1, 1, 1 - static_cast<float>((engine::Time::time() - start) / fade)});
    co_await engine::NextFrame();
  }
  SetColor(kClear);
  IsShowingText = false;
}

void MapBlockItem::SetOffAnimation(std::function<void()> callback) {
  // The callback is dropped without a picture; MapBlockManager checks for one before calling.
  if (!blockItem) return;
  SetOffFloorBlock();
  // A sign still running would go on writing its alpha over the clear below.
  if (sign_) StopCoroutine(sign_);
  IsShowingText = false;
  // A block without a sign fades the same way: only the text steps are left out.
  if (!TMP.empty()) SetColor(kClear);
  StartCoroutine(UnlockRoutine(std::move(callback)));
}

engine::Routine MapBlockItem::UnlockRoutine(std::function<void()> callback) {
  FrequencyFunction::OneShotAudio("Sounds/decoration_short");
  const double start = engine::Time::time();
  while (engine::Time::time() - start < UnlockFadeSeconds) {
    // The factor 2 matches UnlockFadeSeconds of 0.5: at 0.25 s the alpha is 0.5. Changing one
    // means changing the other.
    if (blockItem) blockItem->SetColor({1, 1, 1, 1 - 2 * static_cast<float>(engine::Time::time() - start)});
    co_await engine::NextFrame();
  }
  if (!TMP.empty()) SetColor(kClear);
  if (callback) callback();
}
