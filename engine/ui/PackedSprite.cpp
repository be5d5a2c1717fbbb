/*
 * Works out which picture a sprite shows and steps it through its animation frames. PlayAnim picks
 * an animation and restarts its clock, Update moves the frame index on while animating() holds,
 * and spriteName() turns the two indices into the name that DrawLabel reports. A current index of
 * -1 means no animation, so the base sprite shows. SetFrame holds one frame until the next
 * PlayAnim.
 */
#include "engine/ui/PackedSprite.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine::ui {

const std::string& PackedSprite::spriteName() const {
  // An animation without frames fails the inner test and falls back to the base sprite, so an
  // empty frame list is never indexed.
  if (current_ >= 0) {
    const auto& frames = animations_[static_cast<std::size_t>(current_)].frames;
    if (frame_ >= 0 && frame_ < static_cast<int>(frames.size())) return frames[static_cast<std::size_t>(frame_)];
  }
  return sprite_;
}

void PackedSprite::SetSpriteName(std::string name) {
  sprite_ = std::move(name);
  SpriteNameCollector::Note(sprite_);
  // The hold flag and clock can stay as they are: without a current animation nothing advances,
  // and PlayAnim resets both.
  current_ = -1;
  frame_ = 0;
}

void PackedSprite::SetSize(float width, float height) {
  size_ = {width, height};
  OnSizeChanged();
}

void PackedSprite::Hide(bool hidden) {
  // Only a real change reaches OnHiddenChanged, unlike SetSize, which notifies even for an equal
  // size.
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  OnHiddenChanged();
}

int PackedSprite::AddAnimation(SpriteAnimation animation) {
  for (const std::string& frame : animation.frames) SpriteNameCollector::Note(frame);
  animations_.push_back(std::move(animation));
  return animationCount() - 1;
}

// The pointer goes into the animation vector, so a later AddAnimation can invalidate it; use it at
// once rather than keeping it.
const SpriteAnimation* PackedSprite::animation(int index) const {
  return index >= 0 && index < animationCount() ? &animations_[static_cast<std::size_t>(index)] : nullptr;
}

bool PackedSprite::PlayAnim(int index) {
  if (!animation(index)) {
    const std::string where = gameObject() ? gameObject()->name() : std::string("?");
    unknown_.Warn("anim " + std::to_string(index),
                  "PackedSprite \"" + where + "\": no animation " + std::to_string(index) + " of " +
                      std::to_string(animationCount()));
    return false;
  }
  current_ = index;
  frame_ = 0;
  frameTime_ = 0;
  held_ = false;
  return true;
}

bool PackedSprite::PlayAnim(std::string_view name) {
  for (int i = 0; i < animationCount(); ++i)
    if (animations_[static_cast<std::size_t>(i)].name == name) return PlayAnim(i);
  const std::string where = gameObject() ? gameObject()->name() : std::string("?");
  unknown_.Warn("anim " + std::string(name),
                "PackedSprite \"" + where + "\": no animation named \"" + std::string(name) + "\"");
  return false;
}

int PackedSprite::frameCount() const {
  const SpriteAnimation* playing = animation(current_);
  return playing ? static_cast<int>(playing->frames.size()) : 0;
}

bool PackedSprite::SetFrame(int frame) {
  if (!HasFrame(frame)) {
    const std::string where = gameObject() ? gameObject()->name() : std::string("?");
    unknown_.Warn("frame " + std::to_string(current_) + "/" + std::to_string(frame),
                  "PackedSprite \"" + where + "\": no frame " + std::to_string(frame) + " in animation " +
                      std::to_string(current_));
    return false;
  }
  frame_ = frame;
  frameTime_ = 0;
  held_ = true;
  return true;
}

bool PackedSprite::animating() const {
  const SpriteAnimation* playing = animation(current_);
  if (!playing || held_ || playing->framesPerSecond <= 0 || playing->frames.size() < 2) return false;
  // Without looping, three frames stop animating at index 2, so the last frame stays on show.
  return playing->loop || frame_ + 1 < static_cast<int>(playing->frames.size());
}

void PackedSprite::Update() {
  if (!animating()) return;
  const SpriteAnimation& playing = animations_[static_cast<std::size_t>(current_)];
  const float frameLength = 1.0f / playing.framesPerSecond;
  const int count = static_cast<int>(playing.frames.size());
  frameTime_ += Time::deltaTime();
  // A long step may pass several frames: at 10 frames per second, 0.25 s advances two and carries
  // about 0.05 s over.
  while (frameTime_ >= frameLength) {
    frameTime_ -= frameLength;
    if (frame_ + 1 < count) {
      ++frame_;
    } else if (playing.loop) {
      frame_ = 0;
    } else {
      frameTime_ = 0;
      break;
    }
  }
}

Vec3 PackedSprite::DrawPosition() const { return transform()->position(); }
Vec2 PackedSprite::DrawSize() const { return WorldSize(*transform(), size_); }
bool PackedSprite::DrawVisible() const { return isActiveAndEnabled() && !hidden_ && color_.a > 0; }
int PackedSprite::DrawLayer() const { return gameObject()->layer(); }

}  // namespace engine::ui
