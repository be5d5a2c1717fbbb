#include "tycoon_screens/TycoonGameStartInformationUI.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"
#include "tycoon/TycoonGameManager.h"

namespace {
engine::Routine ShowThenStart(engine::GameObject* banner) {
  co_await engine::Seconds(TycoonGameStartInformationUI::ShowSeconds);
  co_await engine::Seconds(TycoonGameStartInformationUI::SlideSeconds);
  if (TycoonGameManager* session = TycoonGameManager::Instance()) session->GameStart();
  engine::Destroy(banner);
}

ENGINE_TEMPLATE(TycoonGameStartInformationUI::TemplatePath, [] {
  return PopupTemplates::Bare<TycoonGameStartInformationUI>("TycoonGameStartInformation");
});
}  // namespace

void TycoonGameStartInformationUI::Play() {
  ++playCount;
  StartCoroutine(ShowThenStart(gameObject()));
}
