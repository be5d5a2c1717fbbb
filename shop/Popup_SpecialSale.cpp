#include "shop/Popup_SpecialSale.h"

#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(Popup_SpecialSale::TemplatePath, [] { return PopupTemplates::Bare<Popup_SpecialSale>("Popup_SpecialSale"); });
}  // namespace
