/*
 * Folds the cameras, the visible drawables and the input block into one 64-bit hash. Values go in
 * one after another, so their order counts as much as their content: the same drawables in another
 * scene order give another digest. Anything new that the render starts to read has to be added
 * here too, or a change in it would leave the digest as it was.
 */
#include "app/FrameSignature.h"

#include <cstring>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Drawable.h"
#include "engine/ui/UIInput.h"

namespace app {
namespace {

// FNV-1a over the bytes fed in.
class Digest {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
  }
  template <typename T>
  void Add(const T& value) {
    // Hashes the object's raw bytes, so T must have no padding, whose bytes are indeterminate. A
    // pointer is hashed as an address, not by what it points to.
    Bytes(&value, sizeof value);
  }
  void Add(const std::string& text) {
    // The length goes first to mark where a text ends; otherwise "ab" then "c" would feed the same
    // bytes as "a" then "bc".
    Add(text.size());
    Bytes(text.data(), text.size());
  }
  void Add(engine::Vec2 v) { Add(v.x), Add(v.y); }
  void Add(engine::Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(engine::Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t FrameSignature::Current() {
  Digest digest;
  engine::Engine* engine = engine::Engine::TryCurrent();
  // Without an engine the result is the hash's starting value.
  if (!engine) return digest.value();
  for (const engine::Camera* camera : engine::Camera::allCameras()) {
    const engine::Quaternion turn = camera->transform()->rotation();
    digest.Add(camera->transform()->position());
    digest.Add(turn.x), digest.Add(turn.y), digest.Add(turn.z), digest.Add(turn.w);
    digest.Add(camera->orthographicSize());
    digest.Add(camera->backgroundColor());
    digest.Add(camera->cullingMask());
    digest.Add(camera->nearClipPlane()), digest.Add(camera->farClipPlane()), digest.Add(camera->depth());
    digest.Add(camera->pixelWidth()), digest.Add(camera->pixelHeight());
  }
  for (const auto& object : engine->objects()) {
    if (!object->activeInHierarchy() || object->destroyQueued()) continue;
    for (const auto& component : object->components()) {
      const auto* drawable = dynamic_cast<const engine::Drawable*>(component.get());
      if (!drawable || !drawable->DrawVisible()) continue;
      // The address gives the drawable an identity, so replacing one with a lookalike at another
      // address changes the digest. It also makes digests comparable only within one run.
      digest.Add(drawable);
      digest.Add(drawable->DrawPosition());
      digest.Add(drawable->DrawSize());
      digest.Add(drawable->DrawColor());
      digest.Add(drawable->DrawLayer());
      digest.Add(drawable->DrawLabel());
      if (const engine::TextRun* run = drawable->DrawTextRun()) {
        digest.Add(run->text);
        digest.Add(run->font);
        digest.Add(run->style);
        digest.Add(run->size);
        digest.Add(run->color);
        digest.Add(run->alignment);
      }
      digest.Add(drawable->DrawTexture());
    }
  }
  digest.Add(engine::ui::UIInput::IsBlocked());
  return digest.value();
}

}  // namespace app
