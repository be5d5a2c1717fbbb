#pragma once
// Small builders shared by the templates of the tycoon screens: groups, sprites with numbered
// frames, and the log line of a template that lacks a child its screen binds.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Math.h"

class ObjectPunchScale;
#include "tycoon/TycoonItemType.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class TycoonItemSettingUI;

namespace tycoon_screen_parts {

engine::GameObject* Group(engine::Transform* parent, std::string name, engine::Vec3 local);
// A sprite child whose frames (0, 1, ...) are the given sprite names, showing frame 0.
engine::ui::PackedSprite* Sprite(engine::Transform* parent, std::string name, engine::Vec3 local,
                                 std::initializer_list<const char*> frames, engine::Vec2 size = {100, 100});
// Gives a sprite already made (a button) its numbered frames.
void Frames(engine::ui::PackedSprite* sprite, std::initializer_list<const char*> frames);

// The endless pulse of a button the screen advises (an upgrade, a booster), added to the target's
// object and started.
ObjectPunchScale* AdvicePulse(engine::Transform* target);
// A skeleton child of that model.
engine::SkeletonAnimation* Skeleton(engine::Transform* parent, const char* name, const char* model, engine::Vec3 local);
// One information bubble above its block, collapsed.
engine::GameObject* Bubble(engine::Transform* parent, const char* name, const char* textName, engine::TextMesh** text);
// A pre-game booster slot of the start screens, with its icon, badges, information button and lock bubble.
TycoonItemSettingUI* Slot(engine::Transform* parent, const char* name, TycoonItemType type, float x);
// Shows or hides a bound child that may be missing.
void Show(engine::GameObject* object, bool shown);
// The greyed look ("_EffectAmount" 1) or the normal one (0) of a sprite that may be missing.
void Grey(engine::ui::PackedSprite* sprite, bool grey);

// True when the bound child is there; otherwise one log line naming the screen and the child.
template <typename T>
bool Bound(const T* child, std::string_view screen, std::string_view name);
bool LogMissing(std::string_view screen, std::string_view name);

template <typename T>
bool Bound(const T* child, std::string_view screen, std::string_view name) {
  return child ? true : LogMissing(screen, name);
}

}  // namespace tycoon_screen_parts
