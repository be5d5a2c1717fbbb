// The two spends the player confirms first: jewels and candy.
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"

namespace {

// The answer runs later, against the profile as it is then.
void Confirm(float z, std::function<void()> accepted) {
  PopupAdministrator::CreateYesNoPopup(
      Localization::Get("UI_ConfirmBuyTitle"), Localization::Get("UI_ConfirmBuyNote"), Localization::Get("UI_Yes"),
      Localization::Get("UI_No"), engine::Vec3{0, 0, z},
      [accepted = std::move(accepted)](bool yes) {
        if (yes && UserManager::user) accepted();
      },
      false, false);
}

}  // namespace

void UserManager::UseCashCurrency(int count, UseCallback use_success, float confirmPopupZLayer, bool isUpdateUI) {
  if (!user) return;
  Confirm(confirmPopupZLayer, [count, use_success = std::move(use_success), isUpdateUI] {
    user->UseCashCurrency(count, use_success, isUpdateUI);
  });
}

void UserManager::UseDecorationCurrency(int count, UseCallback use_success, float confirmPopupZLayer, bool questMode,
                                        bool isUpdateUI) {
  if (!user) return;
  // Inside a quest the spend is saved with the quest's own save.
  Confirm(confirmPopupZLayer, [count, use_success = std::move(use_success), questMode, isUpdateUI] {
    user->UseDecorationCurrency(count, use_success, !questMode, isUpdateUI);
  });
}
