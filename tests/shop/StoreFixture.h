/*
 * Builds the objects the store depends on, loads a new profile and runs one frame, so a test can
 * begin by calling Open. Open creates the store through the popup administrator, finds it in the
 * scene and waits until its page effect has ended; a test that changes the page afterwards waits
 * with Settle again. The profile and the pet list are static and outlive a test, so they are
 * cleared at its end.
 */
#pragma once
// The store over a bare engine: the camera and back-key managers, the currency bar, analytics, the
// rewarded video manager, English texts and a new player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shop/AdvertiseManager.h"
#include "shop/Popup_Store.h"
#include "shop/StoreItemUIEffectController.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"

namespace shop_test {

class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() {
    // The stored choice is written before the settings are reloaded, so both they and the texts
    // are English.
    engine::Prefs::SetInt("Language", 1);
    engine::CheckedPrefs::ReloadSettings();
    Localization::Instance()->ChangeLanguage(Language::English);
    camera = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    back = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    bar = engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
    test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
    ads = engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
    // Pets left by an earlier test would otherwise count as owned here.
    PetManager::Pets.clear();
    UserManager::Load();
    game.Step();
  }
  ~StoreFixture() override {
    UserManager::user.reset();
    PetManager::Pets.clear();
  }

  // Opens the store as the bar's jewel button does and lets the page settle.
  Popup_Store* Open(StoreType type = StoreType::Cash) {
    PopupAdministrator::CreateStoreUI(type, "screenview_lobby", PopupAdministrator::NoPopupLayer);
    Popup_Store* store = engine::FindObjectOfType<Popup_Store>();
    Settle(store);
    return store;
  }
  // Needs a store that exists. Returns false if the page is still moving when the limit of 3 runs
  // out.
  bool Settle(Popup_Store* store) {
    return game.RunUntil([store] { return !store->IsEffecting; }, 3);
  }
  static std::vector<std::string> Names(const std::vector<StoreItemUIEffectController*>& slots) {
    std::vector<std::string> names;
    for (const StoreItemUIEffectController* slot : slots) names.push_back(slot->gameObject()->name());
    return names;
  }
  // Relative to the slot's parent, not to the world.
  static engine::Vec3 At(const StoreItemUIEffectController* slot) { return slot->transform()->localPosition(); }

  // As the first member it is built before the objects above and destroyed after the destructor's
  // clean-up.
  test::GameHarness game{{false}};
  CameraManager* camera = nullptr;
  BackButtonManager* back = nullptr;
  TopInfoBar* bar = nullptr;
  AdvertiseManager* ads = nullptr;
};

}  // namespace shop_test
