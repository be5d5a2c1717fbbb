#include "story/Popup_Mission.h"

#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(Popup_Mission::TemplatePath, [] { return PopupTemplates::Bare<Popup_Mission>("Popup_Mission"); });
}  // namespace
