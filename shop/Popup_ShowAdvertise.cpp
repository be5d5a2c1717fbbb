#include "shop/Popup_ShowAdvertise.h"

#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(Popup_ShowAdvertise::TemplatePath, [] { return PopupTemplates::Bare<Popup_ShowAdvertise>("Popup_ShowAdvertise"); });
}  // namespace
