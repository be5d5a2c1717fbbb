/*
 * Draws three test buttons on each update and starts the matching path when one is pressed. The
 * photo and sharing buttons first render a picture with a temporary camera in `testTexture`. The
 * save reports back by object and handler name through the `Handlers` table, while the rewarded
 * video uses a direct callback; both results only go to the log.
 */
#ifdef QUILLBIT_DEV_TOOLS
#include "shell/TestManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ImmediateGui.h"
#include "platform/ExternalManager.h"
#include "shell/Screen.h"
#include "shop/AdvertiseManager.h"

const engine::HandlerTable& TestManager::Handlers() const {
  // The names are matched as strings: "SaveGallaryCallback" must stay equal to the one `Update`
  // passes along with the object's name, or the save's result finds no handler.
  static const auto table = engine::MakeHandlers<TestManager>(
      {{"GetReward", &TestManager::GetReward}, {"SaveGallaryCallback", &TestManager::SaveGallaryCallback}});
  return table;
}

void TestManager::Update() {
  if (engine::ImmediateGui::Button({100, 300, 100, 100}, "screenshot")) {
    if (ExternalManager* external = ExternalManager::Instance())
      external->SaveGallary(testTexture(), gameObject()->name(), "SaveGallaryCallback", nullptr);
  }
  if (engine::ImmediateGui::Button({300, 300, 100, 100}, "open sheet")) {
    if (ExternalManager* external = ExternalManager::Instance()) external->ShareImage(testTexture(), "gogogo!");
  }
  if (engine::ImmediateGui::Button({500, 500, 100, 100}, "reward video")) {
    if (AdvertiseManager* ads = AdvertiseManager::Instance()) {
      // The video can outlast this panel, so the callback holds a reference and does nothing once
      // the panel is gone.
      engine::Ref<TestManager> self(this);
      ads->ShowRewardVideo([self] {
        if (TestManager* manager = self.get()) manager->GetReward();
      }, "test");
    }
  }
}

void TestManager::GetReward() { engine::Log::Info("reward!"); }

void TestManager::SaveGallaryCallback(const std::string& result) { engine::Log::Info(result); }

engine::Texture2D TestManager::testTexture() {
  const int width = Screen::width;
  const int height = Screen::height;
  auto* object = engine::GameObject::Create("TestCamera");
  object->transform()->SetPosition({0, 0, -500});
  auto* camera = object->AddComponent<engine::Camera>();
  // Half the height makes one world unit one pixel; the cast comes first so that an odd height
  // keeps its half, as in 729 / 2 = 364.5.
  camera->SetOrthographicSize(static_cast<float>(height) / 2);
  camera->SetFarClipPlane(1000);
  if (engine::Camera* main = engine::Camera::main()) camera->SetBackgroundColor(main->backgroundColor());
  camera->SetTargetSize(width, height);
  engine::RenderTexture target(width, height, 24);
  engine::Renderer::Render(*camera, target);
  engine::Texture2D picture(width, height, engine::TextureFormat::RGB24);
  // The pixels are copied out before the camera's object and the render target are given up below.
  picture.ReadPixels(target, {0, 0, width, height}, 0, 0);
  picture.Apply();
  engine::Destroy(object);
  target.Release();
  // The aspect ratio is not kept: 1280 x 720 is squeezed to 0.8 in width and stretched to 1.42 in
  // height.
  return ScaleTexture(picture, 1024, 1024);
}

engine::Texture2D TestManager::ScaleTexture(const engine::Texture2D& source, int width, int height) {
  return source.Resampled(width, height, true);
}
#endif
