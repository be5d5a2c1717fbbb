/*
 * Shows a line of text with its character, sliding up into place while it fades in. OpenTalkbox
 * sets the text and start position, then hands over to Fade, which moves the box, drives SetAlpha
 * and runs the callback last.
 */
#include "story/QuillbitTutorialTalkbox.h"

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ResolutionController.h"

// Points lie a quarter of the screen from the centre: at 1280 by 720, index 6 gives (-320, 180,
// -20). Other indexes give the origin at depth 0.
engine::Vec3 QuillbitTutorialTalkbox::GetTalkboxLocalPosition(int index) {
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  switch (index) {
    case 1: return {0, h / 4, -20};
    case 2: return {-w / 4, 0, -20};
    case 3: return {0, 0, -20};
    case 4: return {w / 4, 0, -20};
    case 5: return {0, -h / 4, -20};
    case 6: return {-w / 4, h / 4, -20};
    case 7: return {-w / 4, -h / 4, -20};
    case 8: return {w / 4, h / 4, -20};
    case 9: return {w / 4, -h / 4, -20};
    default: return {0, 0, 0};
  }
}

// The character takes over the box's colour as well as the alpha, and keeps its own colour when
// there is no box.
void QuillbitTutorialTalkbox::SetAlpha(float alpha) {
  if (Text_Talk) Text_Talk->SetAlpha(alpha);
  if (Ps_Talkbox) Ps_Talkbox->SetAlpha(alpha);
  if (Ps_Character) {
    engine::Color color = Ps_Talkbox ? Ps_Talkbox->GetColor() : Ps_Character->GetColor();
    color.a = alpha;
    Ps_Character->SetColor(color);
  }
}

void QuillbitTutorialTalkbox::OpenTalkbox(const std::string& text, int positionIndex,
                                          std::function<void()> endCallback) {
  if (Text_Talk) Text_Talk->SetText(text);
  const engine::Vec3 target = GetTalkboxLocalPosition(positionIndex);
  const float rise = 20 * ResolutionController::Scale();
  transform()->SetLocalPosition({target.x, target.y - rise, target.z});
  // An earlier opening is cut off without its callback, so two fades never move the box at once.
  StopAllCoroutines();
  StartCoroutine(Fade(true, target.y, rise, std::move(endCallback)));
}

engine::Routine QuillbitTutorialTalkbox::Fade(bool in, float targetY, float rise, std::function<void()> endCallback) {
  const float seconds = in ? OpenSeconds : CloseSeconds;
  const double start = engine::Time::time();
  SetAlpha(in ? 0.0f : 1.0f);
  for (;;) {
    co_await engine::FixedStep();
    const float t = static_cast<float>(engine::Time::time() - start) / seconds;
    if (t >= 1) break;
    SetAlpha(in ? t : 1 - t);
    if (in) {
      engine::Vec3 p = transform()->localPosition();
      // With a target of 180 and a rise of 20, t = 0.5 gives y = 170.
      transform()->SetLocalPosition({p.x, targetY - rise * (1 - t), p.z});
    }
  }
  SetAlpha(in ? 1.0f : 0.0f);
  if (in) {
    engine::Vec3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, targetY, p.z});
  }
  if (endCallback) endCallback();
}
