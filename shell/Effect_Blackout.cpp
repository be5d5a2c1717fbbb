/*
 * Covers the view with black, shows a message on it and uncovers the view again, all in one
 * coroutine. Initialize places the object at the camera and makes both parts transparent before it
 * starts Curtain, so nothing flashes at full strength on the first frame.
 */
#include "shell/Effect_Blackout.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/AlphaRamp.h"

void Effect_Blackout::Initialize(float time, const std::string& msg, std::function<void()> callback) {
  engine::Vec3 at{};
  if (const engine::Camera* camera = engine::Camera::main()) at = camera->transform()->position();
  // Two units beyond the camera in z, so the curtain lies close in front of it; with no main
  // camera it is placed around the origin.
  transform()->SetPosition({at.x, at.y, at.z + 2});
  if (Ps_Back) Ps_Back->SetColor(engine::Color::Clear());
  if (Text_Msg) {
    Text_Msg->SetColor({1, 1, 1, 0});
    Text_Msg->SetText(msg);
  }
  StartCoroutine(Curtain(time, std::move(callback)));
}

engine::Routine Effect_Blackout::Curtain(float time, std::function<void()> callback) {
  // A time of 1 gives four fades of 0.5 s, and with the 2 s hold the run lasts about 4 s.
  const float h = time / 2;
  auto back = [this](float a) {
    if (Ps_Back) Ps_Back->SetColor({0, 0, 0, a});
  };
  auto message = [this](float a) {
    if (Text_Msg) Text_Msg->SetColor({1, 1, 1, a});
  };
  co_await AlphaRamp(back, h, true);
  co_await AlphaRamp(message, h, true);
  co_await engine::Seconds(HoldSeconds);
  co_await AlphaRamp(message, h, false);
  co_await AlphaRamp(back, h, false);
  // Runs once the curtain is transparent again and before the object goes, so the callback's work
  // happens in plain view.
  if (callback) callback();
  engine::Destroy(gameObject());
}

engine::GameObject* Effect_Blackout::Build() {
  auto* root = engine::GameObject::Create("Effect_Blackout");
  auto* blackout = root->AddComponent<Effect_Blackout>();
  // Wide enough for any screen the layouts scale to.
  blackout->Ps_Back = engine::GameObject::Create("Ps_Back", root->transform())
                          ->AddComponent<engine::ui::PackedSprite>("white", engine::Vec2{4000, 4000});
  auto* msg = engine::GameObject::Create("Text_Msg", root->transform());
  msg->transform()->SetLocalPosition({0, 0, -1});
  blackout->Text_Msg = msg->AddComponent<engine::TextMesh>();
  blackout->Text_Msg->SetAlignment(engine::TextAlignment::Center);
  blackout->Text_Msg->SetFontSize(36);
  return root;
}

ENGINE_TEMPLATE(Effect_Blackout::TemplatePath, Effect_Blackout::Build);
