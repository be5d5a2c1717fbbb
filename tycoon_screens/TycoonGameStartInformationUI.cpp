#include "tycoon_screens/TycoonGameStartInformationUI.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/PopupTemplates.h"

namespace {
ENGINE_TEMPLATE(TycoonGameStartInformationUI::TemplatePath, [] {
  return PopupTemplates::Bare<TycoonGameStartInformationUI>("TycoonGameStartInformation");
});
}  // namespace
