#pragma once
// Small builders shared by the templates of the tycoon screens: groups, sprites with numbered
// frames, and the log line of a template that lacks a child its screen binds.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Math.h"

class ObjectPunchScale;

namespace engine {
class GameObject;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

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

// True when the bound child is there; otherwise one log line naming the screen and the child.
template <typename T>
bool Bound(const T* child, std::string_view screen, std::string_view name);
bool LogMissing(std::string_view screen, std::string_view name);

template <typename T>
bool Bound(const T* child, std::string_view screen, std::string_view name) {
  return child ? true : LogMissing(screen, name);
}

}  // namespace tycoon_screen_parts
