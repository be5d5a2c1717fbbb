// Cost of rendering one 1280 x 720 frame of 300 labelled sprites and 100 texts (a photo or a window
// frame), glyph bitmaps cached after the first frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextMesh.h"

namespace {

// Position, visibility and layer are read from the owning object on each call, so moving or
// disabling it needs no update here; size, color and label are filled in after AddComponent.
struct Box : engine::Component, engine::Drawable {
  engine::Vec2 size;
  engine::Color color;
  std::string label;
  engine::Vec3 DrawPosition() const override { return transform()->position(); }
  engine::Vec2 DrawSize() const override { return engine::WorldSize(*transform(), size); }
  engine::Color DrawColor() const override { return color; }
  bool DrawVisible() const override { return isActiveAndEnabled(); }
  int DrawLayer() const override { return gameObject()->layer(); }
  std::string DrawLabel() const override { return label; }
};

void BM_RenderFrame(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  auto eng = std::make_unique<engine::Engine>();
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({0, 0, -500});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // 360 is half the target's 720 lines, and objects are placed with x from -640 to 639 and y from
  // -360 to 359.
  camera->SetOrthographicSize(360);

  // The fixed seed builds the same scene on every run, which keeps timings comparable. Results run
  // from 0 to range - 1, so range must be above zero.
  unsigned seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
  };
  for (int i = 0; i < 300; ++i) {
    auto* object = engine::GameObject::Create("Sprite");
    // Braces evaluate left to right, so x, y and z take their numbers in a fixed order.
    object->transform()->SetPosition({static_cast<float>(next(1280) - 640), static_cast<float>(next(720) - 360),
                                      static_cast<float>(next(100))});
    auto* box = object->AddComponent<Box>();
    box->size = {static_cast<float>(40 + next(160)), static_cast<float>(40 + next(160))};
    // Every third box is translucent: 100 of the 300, the rest opaque.
    box->color = {next(256) / 255.0f, next(256) / 255.0f, next(256) / 255.0f, i % 3 == 0 ? 0.6f : 1.0f};
    box->label = "icon_" + std::to_string(i);
  }
  const char* fonts[] = {"Souses", "Souses_Outline", "TmonMonsori", "NotoSansCJKsc"};
  for (int i = 0; i < 100; ++i) {
    auto* object = engine::GameObject::Create("Text");
    object->transform()->SetPosition({static_cast<float>(next(1280) - 640), static_cast<float>(next(720) - 360),
                                      static_cast<float>(next(100))});
    // Odd texts carry a colour tag, even ones are plain: i = 2 gives "Score 274". As fonts follow
    // i % 4, tagged texts use only the second and fourth font.
    auto* text = object->AddComponent<engine::TextMesh>(
        i % 2 ? "Lv. " + std::to_string(i) + " <color=#FFCC00>x1,250</color>" : "Score " + std::to_string(i * 137));
    text->SetFont(fonts[i % 4]);
    text->SetFontSize(static_cast<float>(20 + next(29)));
  }
  engine::Texture2D frame(1280, 720);
  engine::Renderer::Render(*camera, frame);  // warms the glyph cache
  for (auto _ : state) {
    engine::Renderer::Render(*camera, frame);
    benchmark::DoNotOptimize(frame.data());
  }
  // The engine goes first, while the silent sink still takes anything logged during teardown.
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
