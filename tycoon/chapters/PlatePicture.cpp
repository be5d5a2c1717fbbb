/*
 * Lets callers handle two kinds of sprite component as one picture. Make fills exactly one of the
 * two pointers according to switcherKind, and the other methods act on whichever is set, or do
 * nothing when neither is. A copy of the struct points at the same scene object.
 */
#include "tycoon/chapters/PlatePicture.h"

#include "engine/GameObject.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/SpriteSwitcher.h"
#include "tycoon/TycoonSceneJson.h"

using namespace tycoon_scene;

engine::GameObject* PlatePicture::object() const {
  if (packed) return packed->gameObject();
  if (switcher) return switcher->gameObject();
  return nullptr;
}

void PlatePicture::Show(bool on) const {
  if (engine::GameObject* shown = object()) shown->SetActive(on);
}

// Reads the picture's own flag, so one inside a hidden group can still count as shown.
bool PlatePicture::Shown() const {
  const engine::GameObject* shown = object();
  return shown && shown->activeSelf();
}

void PlatePicture::SetLook(int look) const {
  if (packed) packed->PlayAnim(look);
  if (switcher) switcher->SwitchSprite(look);
}

int PlatePicture::Look() const {
  if (packed) return packed->currentAnimation();
  if (switcher) return switcher->Index;
  return -1;
}

PlatePicture PlatePicture::Make(const std::string& name, engine::Transform* parent, const OrderedJson& placement,
                                bool switcherKind) {
  std::vector<std::string> looks;
  // An entry that is no string becomes an empty name instead of being skipped, which keeps the
  // later looks at their index.
  if (const OrderedJson& listed = Member(placement, "looks"); listed.is_array())
    for (const OrderedJson& look : listed) looks.push_back(look.is_string() ? look.get<std::string>() : "");
  // The name stands in for a missing list, so front() below has an element.
  if (looks.empty()) looks.push_back(name);
  engine::GameObject* object = Place(name, parent, placement);
  const engine::Vec2 size = ReadVec2(placement, "size", {60, 60});
  PlatePicture picture;
  if (switcherKind) {
    object->AddComponent<engine::ui::SpriteRenderer>(looks.front(), size);
    picture.switcher = object->AddComponent<SpriteSwitcher>();
    picture.switcher->SpriteFrames = looks;
  } else {
    picture.packed = object->AddComponent<engine::ui::PackedSprite>(looks.front(), size);
    // One single-frame animation per look, in list order, so the animation index equals the look.
    for (const std::string& look : looks) picture.packed->AddAnimation(engine::ui::SpriteAnimation{look, {look}});
    picture.packed->PlayAnim(0);
  }
  return picture;
}
