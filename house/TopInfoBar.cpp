#include "house/TopInfoBar.h"

#include "profile/UserManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

engine::Ref<TopInfoBar> TopInfoBar::cache_;

TopInfoBar* TopInfoBar::Instance() { return engine::CachedInstance(cache_); }

void TopInfoBar::SetInfinityTimer() { ++infinityTimerStarts; }

void TopInfoBar::UpdateInformationImmediatly() { ++immediateUpdates; }

void TopInfoBar::Open(const std::vector<CurrencyType>& types, bool do_not_save_changeLog_justChange) {
  if (!do_not_save_changeLog_justChange) SavePastType(types);
  shownTypes = types;
}

void TopInfoBar::SavePastType(const std::vector<CurrencyType>& curTypes) { history.emplace_back(curTypes, layerZ); }

void TopInfoBar::ShowPastType() {
  if (history.size() < 2) return;
  const Layout past = history[history.size() - 2];
  Open(past.first, true);
  SetLayer(past.second);
  history.pop_back();
}

void TopInfoBar::SetLayer(float zValue) {
  layerZ = zValue;
  const engine::Vec3 p = transform()->position();
  transform()->SetPosition({p.x, p.y, zValue});
}

void TopInfoBar::SetActivationStoreBtn(bool state) { storeButtonsActive = state; }

void TopInfoBar::Close() {
  shownTypes.clear();
  history.clear();
}

void TopInfoBar::Initialize() {
  if (!UserManager::user) return;
  initialized = true;
}
