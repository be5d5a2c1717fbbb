#include "house/FurnitureSkinUIManager.h"
#include "house/MainUIManager.h"

void MainUIManager::HideMainUI(bool hide, bool /*showIndicator*/, bool /*playTutorial*/) {
  mainUIHidden = hide;
  if (FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance()) skins->HideMainBtn(hide);
}
