#include "shop/Popup_Store.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "story/MasterNote.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_Store", [] { return PopupTemplates::Bare<Popup_Store>("Popup_Store"); });
}  // namespace

const engine::HandlerTable& Popup_Store::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_Store>({{"Exit", &Popup_Store::Exit}});
  return table;
}

void Popup_Store::Initialize(StoreType type, std::string screen) {
  curStoreType = type;
  screenType = std::move(screen);
  ++initializeCount;
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = true;
  // A reused store keeps its one entry.
  if (initializeCount == 1)
    if (BackButtonManager* back = BackButtonManager::Instance()) back->Add(this, "Exit");
}

void Popup_Store::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->ShowPastType();
    bar->SetActivationStoreBtn(true);
  }
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  // Camera input comes back once no counted popup and no open note book remain under the store.
  MasterNote* note = MasterNote::MySingleton();
  if (PopupAdministrator::PopupOpenCount <= 0 && !(note && note->IsOpen))
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
  engine::Destroy(gameObject());
}
