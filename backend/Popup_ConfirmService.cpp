#include "backend/Popup_ConfirmService.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE("Prefabs/Popup/Popup_ConfirmService",
                [] { return PopupTemplates::Bare<Popup_ConfirmService>("Popup_ConfirmService"); });
}  // namespace

void Popup_ConfirmService::Initialize() { OpenPopup(true, true, nullptr); }

void Popup_ConfirmService::DieListener() { RemoveBackKeyAndDestroy(); }
