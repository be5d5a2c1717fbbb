#include "tycoon_screens/TycoonUIBackground.h"

#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Localization.h"

void TycoonUIBackground::SetLevel(int level) {
  if (Ps_TitleBack) Ps_TitleBack->SetFrame(level);
  // A two-frame back plate has no bonus look: hard and bonus share its second frame.
  if (Ps_Back) Ps_Back->SetFrame(Ps_Back->frameCount() > 2 ? level : (level > 0 ? 1 : 0));
  if (!Text_Hard) return;
  if (level == 1)
    Text_Hard->SetText(Localization::Get("UI_Hard"));
  else if (level == 0 || level == 2)
    Text_Hard->SetText("");
}

int TycoonUIBackground::GetLevel() const { return Ps_Back ? Ps_Back->frameIndex() : 0; }
