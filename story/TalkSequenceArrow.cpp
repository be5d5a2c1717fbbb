/*
 * Blinks by game time: each FixedUpdate past `waitTime` swaps the colour, and enabling restarts
 * the count, with clear as the first change.
 */
#include "story/TalkSequenceArrow.h"

#include "engine/Color.h"
#include "engine/Time.h"
#include "engine/ui/PackedSprite.h"

void TalkSequenceArrow::OnEnable() {
  checker = static_cast<float>(engine::Time::time());
  IsWhite = false;
}

void TalkSequenceArrow::FixedUpdate() {
  const float now = static_cast<float>(engine::Time::time());
  if (now - checker <= waitTime) return;
  checker = now;
  if (Ps_Arrow) Ps_Arrow->SetColor(IsWhite ? engine::Color::White() : engine::Color{0, 0, 0, 0});
  IsWhite = !IsWhite;
}
