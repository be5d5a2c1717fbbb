#include "shop/Popup_DailyReward.h"

#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(Popup_DailyReward::TemplatePath, [] { return PopupTemplates::Bare<Popup_DailyReward>("Popup_DailyReward"); });
}  // namespace
