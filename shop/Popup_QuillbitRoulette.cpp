/*
 * Registers the roulette popup's template path with a builder that uses the shared bare template.
 */
#include "shop/Popup_QuillbitRoulette.h"

#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(Popup_QuillbitRoulette::TemplatePath, [] { return PopupTemplates::Bare<Popup_QuillbitRoulette>("Popup_QuillbitRoulette"); });
}  // namespace
