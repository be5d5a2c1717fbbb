// The currency bar's widget groups, made by the bar itself when its object carries none: the left
// row of slots, and the stars and right-hand candy on their own anchor at the top right.
#include "house/TopInfoBar.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "shell/PackedSpriteAlphaController.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"
#include "shell/TextCounter.h"
#include "shop/InfinityGamePlayCurrencyTimer.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Places an object relative to its parent, so moving a group or an anchor carries its parts along.
// Within a group the local z keeps the layers apart: icon and gauge at -1, texts at -2, plus
// button at -3.
GameObject* Child(Transform* parent, const char* name, engine::Vec3 local) {
  auto* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

// With sprites centred on their objects, the icon covers x from -138 to -82 and the plus button
// from 101 to 149. A full group is thus 287 wide and leaves 73 free in a slot of 360.
Transform* Icon(GameObject* group, const char* name, const char* sprite) {
  auto* icon = Child(group->transform(), name, {-110, 0, -1});
  icon->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{56, 56});
  return icon->transform();
}

engine::TextMesh* Label(GameObject* group, const char* name, engine::Vec3 local, const char* text) {
  return Child(group->transform(), name, local)->AddComponent<engine::TextMesh>(text);
}

// The text mesh goes on before the counter, so the counter's object already has its text when the
// counter is added.
TextCounter* Figure(GameObject* group, const char* name) {
  auto* object = Child(group->transform(), name, {10, 0, -2});
  object->AddComponent<engine::TextMesh>("0");
  return object->AddComponent<TextCounter>();
}

// The handler travels as a string, so it has to match a name in the bar's handler table; a renamed
// method needs both places changed. The button is also the sprite that the alpha controller works
// on, which is why one object fills both fields of the store button.
void Plus(TopInfoBar* bar, GameObject* group, StoreBtn& store, const char* name, const char* handler) {
  auto* object = Child(group->transform(), name, {125, 0, -3});
  auto* button = object->AddComponent<engine::ui::Button>("btn_plus", engine::Vec2{48, 48});
  button->SetHandler(bar, handler);
  store.btn = object;
  store.icon = object->AddComponent<PackedSpriteAlphaController>();
  store.icon->myPackedSprite = button;
}

// As a child of the store button, the badge moves and disappears with it. It starts switched off.
GameObject* Badge(GameObject* storeButton) {
  auto* badge = Child(storeButton->transform(), "Go_AdvertiseAlert", {20, 20, -1});
  badge->AddComponent<engine::ui::PackedSprite>("icon_alert", engine::Vec2{20, 20});
  badge->SetActive(false);
  return badge;
}

}  // namespace

// The energy group doubles as the mark that the widgets exist. It is all or nothing: if that one
// field is set, none of the other groups is made, so an object that brings its own energy group
// must bring the rest too. The same check keeps a second call from adding duplicate groups and
// badges.
void TopInfoBar::BuildWidgets() {
  if (Go_GamePlayCurrency) return;
  const float s = ResolutionController::Scale();
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  // Positions count from the screen's centre, and only the margins are scaled. At 1920 by 1080
  // with a scale of 1 the left anchor lands at (-800, 500) and both right anchors at (860, 500).
  Transform* left = Child(transform(), "Tf_LeftAnchor", {-w / 2 + 160 * s, h / 2 - 40 * s, 0})->transform();
  // Stars and right-hand candy start from the same point but hang on separate transforms, so
  // either can be moved without the other.
  Transform* storyAnchor = Child(transform(), "Tf_StoryAnchor", {w / 2 - 100 * s, h / 2 - 40 * s, 0})->transform();
  Transform* candyAnchor = Child(transform(), "Tf_DecorationAnchor", {w / 2 - 100 * s, h / 2 - 40 * s, 0})->transform();

  // The five groups of the left row are all created at the anchor's origin and lie on top of one
  // another until the bar gives them their slots.
  Go_GamePlayCurrency = Child(left, "Go_GamePlayCurrency", {});
  Tf_GamePlayCurrencyIcon = Icon(Go_GamePlayCurrency, "Tf_GamePlayCurrencyIcon", "icon_energy");
  Text_GamePlayCurrency = Label(Go_GamePlayCurrency, "Text_GamePlayCurrency", {10, 0, -2}, "0/5");
  InfinityTimer = Go_GamePlayCurrency->AddComponent<InfinityGamePlayCurrencyTimer>();
  InfinityTimer->Go_InfinityIcon = Child(Go_GamePlayCurrency->transform(), "Go_InfinityIcon", {-60, 0, -2});
  InfinityTimer->Go_InfinityIcon->AddComponent<engine::ui::PackedSprite>("icon_infinity", engine::Vec2{32, 32});
  InfinityTimer->Go_InfinityIcon->SetActive(false);
  // The infinity countdown occupies the same spot as the ordinary energy count, so only one of the
  // two texts should be active at a time. The countdown and its icon start off.
  InfinityTimer->Text_InfinityTimer = Label(Go_GamePlayCurrency, "Text_InfinityTimer", {10, 0, -2}, "");
  InfinityTimer->Text_InfinityTimer->gameObject()->SetActive(false);
  Plus(this, Go_GamePlayCurrency, StoreBtn_GamePlayCurrency, "StoreBtn_GamePlayCurrency", "BuyGamePlayCurrency");

  Go_PetActionCurrency = Child(left, "Go_PetActionCurrency", {});
  Tf_PetActionCurrencyIcon = Icon(Go_PetActionCurrency, "Tf_PetActionCurrencyIcon", "icon_heart");
  // The count sits on the gauge's centre, one layer above it, and the refill countdown 30 below.
  // This group gets no plus button, and neither do gold and stars.
  PgBar_PetActionCurrency =
      Child(Go_PetActionCurrency->transform(), "PgBar_PetActionCurrency", {20, 0, -1})->AddComponent<engine::ui::ProgressBar>(
          engine::Vec2{180, 36});
  Text_PetActionCurrency = Label(Go_PetActionCurrency, "Text_PetActionCurrency", {20, 0, -2}, "0/4");
  Text_PetActionCurrencyTimer = Label(Go_PetActionCurrency, "Text_PetActionCurrencyTimer", {20, -30, -2}, "");

  Go_UpgradeCurrency = Child(left, "Go_UpgradeCurrency", {});
  Tf_UpgradeCurrencyIcon = Icon(Go_UpgradeCurrency, "Tf_UpgradeCurrencyIcon", "icon_gold");
  Text_UpgradeCurrency = Figure(Go_UpgradeCurrency, "Text_UpgradeCurrency");

  Go_CashCurrency = Child(left, "Go_CashCurrency", {});
  Tf_CashCurrencyIcon = Icon(Go_CashCurrency, "Tf_CashCurrencyIcon", "icon_cash");
  Text_CashCurrency = Figure(Go_CashCurrency, "Text_CashCurrency");
  Plus(this, Go_CashCurrency, StoreBtn_CashCurrency, "StoreBtn_CashCurrency", "InApp");

  // Candy has two complete widgets with the same sprite but separate figures, buttons and
  // handlers, so a change to one has to be repeated for the other.
  Go_DecorationCurrencyLeft = Child(left, "Go_DecorationCurrencyLeft", {});
  Tf_DecorationCurrencyIconLeft = Icon(Go_DecorationCurrencyLeft, "Tf_DecorationCurrencyIconLeft", "icon_candy");
  Text_DecorationCurrencyLeft = Figure(Go_DecorationCurrencyLeft, "Text_DecorationCurrencyLeft");
  Plus(this, Go_DecorationCurrencyLeft, StoreBtn_DecorationCurrencyLeft, "StoreBtn_DecorationCurrencyLeft",
       "InApp_Candy_Left");

  Go_StoryCurrency = Child(storyAnchor, "Go_StoryCurrency", {});
  Tf_StoryCurrencyIcon = Icon(Go_StoryCurrency, "Tf_StoryCurrencyIcon", "icon_star");
  Text_StoryCurrency = Figure(Go_StoryCurrency, "Text_StoryCurrency");

  Go_DecorationCurrency = Child(candyAnchor, "Go_DecorationCurrency", {});
  Tf_DecorationCurrencyIcon = Icon(Go_DecorationCurrency, "Tf_DecorationCurrencyIcon", "icon_candy");
  Text_DecorationCurrency = Figure(Go_DecorationCurrency, "Text_DecorationCurrency");
  Plus(this, Go_DecorationCurrency, StoreBtn_DecorationCurrencyRight, "StoreBtn_DecorationCurrencyRight",
       "InApp_Candy_Right");

  // This runs last because each badge needs a button that Plus has already stored. Energy has a
  // plus button too but gets no badge.
  for (StoreBtn* store : {&StoreBtn_CashCurrency, &StoreBtn_DecorationCurrencyLeft, &StoreBtn_DecorationCurrencyRight})
    Go_AdvertiseAlerts.push_back(Badge(store->btn));
}
