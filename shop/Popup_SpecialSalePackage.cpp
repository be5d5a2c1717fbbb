#include "shop/Popup_SpecialSalePackage.h"

#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(Popup_SpecialSalePackage::TemplatePath,
                [] { return PopupTemplates::Bare<Popup_SpecialSalePackage>("Popup_SpecialSalePackage"); });
}  // namespace
