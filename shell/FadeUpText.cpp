/*
 * Shows a short notice whose movement and fading run separately. Initialize sets text, place and
 * speed and starts the Float coroutine, which handles alpha and finally destroys the object, while
 * FixedUpdate lifts it with a decaying speed.
 */
#include "shell/FadeUpText.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/text/TextMesh.h"
#include "shell/ResolutionController.h"

void FadeUpText::Initialize(const std::string& text, float animationTime, engine::Vec3 createPos, float speed,
                            engine::Color fontColor, float size) {
  moveSpeed = speed;
  if (Text) {
    Text->SetText(text);
    Text->SetColor({fontColor.r, fontColor.g, fontColor.b, 0});
  }
  // Only x and y of createPos count; z is fixed at -990.
  transform()->SetPosition({createPos.x, createPos.y, -990});
  transform()->SetLocalScale(size * ResolutionController::Scale());
  StartCoroutine(Float(animationTime, fontColor));
}

void FadeUpText::FixedUpdate() {
  const engine::Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y + moveSpeed * engine::Time::deltaTime(), p.z});
  // The speed falls by a tenth each step: 50, 45, 40.5. With equal steps the whole rise approaches
  // ten times the first one, so 50 at steps of 0.02 s starts with 1 unit and never passes 10.
  moveSpeed *= 0.9f;
}

engine::Routine FadeUpText::Float(float animationTime, engine::Color fontColor) {
  // An animationTime of 2 gives 0.5 s in, 1 s held and 0.5 s out.
  const float q = animationTime / 4;
  auto fade = [&](float a) {
    // Scales the colour's own alpha, so a font alpha of 0.8 is 0.4 halfway through a fade.
    if (Text) Text->SetColor({fontColor.r, fontColor.g, fontColor.b, fontColor.a * a});
  };
  double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < q; co_await engine::NextFrame())
    fade(static_cast<float>(elapsed / q));
  if (Text) Text->SetColor(fontColor);
  co_await engine::Seconds(2 * q);
  start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < q; co_await engine::NextFrame())
    fade(static_cast<float>(1 - elapsed / q));
  fade(0);
  engine::Destroy(gameObject());
}

namespace {

// Both templates share this builder and differ only in object name and font.
engine::GameObject* BuildWithFont(const char* name, const char* font) {
  auto* root = engine::GameObject::Create(name);
  auto* effect = root->AddComponent<FadeUpText>();
  auto* text = engine::GameObject::Create("Text", root->transform());
  effect->Text = text->AddComponent<engine::TextMesh>();
  effect->Text->SetFont(font);
  effect->Text->SetFontSize(32);
  effect->Text->SetAlignment(engine::TextAlignment::Center);
  return root;
}

}  // namespace

engine::GameObject* FadeUpText::Build() { return BuildWithFont("FadeUpText", "Souses_Outline"); }
engine::GameObject* FadeUpText::BuildRavir() { return BuildWithFont("FadeUpText_Ravir", "TmonMonsori_Outline"); }

ENGINE_TEMPLATE(FadeUpText::TemplatePath, FadeUpText::Build);
ENGINE_TEMPLATE(FadeUpText::RavirTemplatePath, FadeUpText::BuildRavir);
