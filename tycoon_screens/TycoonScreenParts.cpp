#include "tycoon_screens/TycoonScreenParts.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ObjectPunchScale.h"

namespace tycoon_screen_parts {

engine::GameObject* Group(engine::Transform* parent, std::string name, engine::Vec3 local) {
  auto* group = engine::GameObject::Create(std::move(name), parent);
  group->transform()->SetLocalPosition(local);
  return group;
}

void Frames(engine::ui::PackedSprite* sprite, std::initializer_list<const char*> frames) {
  engine::ui::SpriteAnimation look{"look", {}};
  for (const char* frame : frames) look.frames.emplace_back(frame);
  sprite->AddAnimation(std::move(look));
  sprite->PlayAnim(0);
}

engine::ui::PackedSprite* Sprite(engine::Transform* parent, std::string name, engine::Vec3 local,
                                 std::initializer_list<const char*> frames, engine::Vec2 size) {
  auto* object = Group(parent, std::move(name), local);
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>(*frames.begin(), size);
  Frames(sprite, frames);
  return sprite;
}

ObjectPunchScale* AdvicePulse(engine::Transform* target) {
  auto* pulse = target->gameObject()->AddComponent<ObjectPunchScale>();
  pulse->Target = target;
  pulse->IsInnerScalePunch = false;
  pulse->playType = PunchScaleType::Endless;
  pulse->defaultSize = 0.1f;
  pulse->defaultDuration = 0.5f;
  pulse->defaultVibrato = 8;
  pulse->defaultElasticty = 1;
  pulse->repeatWaitTime = 2;
  pulse->easeType = engine::Ease::InElastic;
  pulse->Play();
  return pulse;
}

bool LogMissing(std::string_view screen, std::string_view name) {
  engine::Log::Warning(std::string(screen) + ": the template has no " + std::string(name) + "; that step is skipped");
  return false;
}

}  // namespace tycoon_screen_parts
