/*
 * Pops the bubble from nothing to full size with a random line from one record. IsAnimation holds
 * from the call until the tween completes.
 */
#include "house/CharacterDescription.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "shell/Localization.h"

void CharacterDescription::RandomShow(int index) {
  if (IsAnimation) return;
  IsAnimation = true;
  if (Tf_Target) Tf_Target->SetLocalScale(0);
  std::string text;
  if (!characterMents.empty()) {
    const int last = static_cast<int>(characterMents.size()) - 1;
    // With three records, index 7 takes record 2 and -1 takes record 0.
    const CharacterMent& ment = characterMents[static_cast<std::size_t>(std::clamp(index, 0, last))];
    if (!ment.keys.empty())
      text = Localization::Get(ment.keys[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ment.keys.size())))]);
  }
  if (Text_target) Text_target->SetText(text);
  // No tween will run to clear the flag, so without this every later call would be ignored.
  if (!Tf_Target) {
    IsAnimation = false;
    return;
  }
  engine::Ref<CharacterDescription> self(this);
  engine::Tweens::Scale(Tf_Target, 1.0f, PopSeconds)->SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (CharacterDescription* bubble = self.get()) bubble->IsAnimation = false;
  });
}
