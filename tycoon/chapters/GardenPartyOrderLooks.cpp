/*
 * Draws one order as a picture of four groups, chicken, shrimp, drink and cake, and switches their
 * parts on and off. BuildLooks creates the objects and stores them in the struct's fields,
 * InitLooks then sets the levelled layers to their upgrade sprite, and Draw reads an order text
 * and shows what it asks for. BuildLooks has to run first, because the other methods work on the
 * pointers it stores.
 */
#include "tycoon/chapters/GardenPartyOrderLooks.h"

#include <array>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/SpriteSwitcher.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonStationState.h"
#include "tycoon/TycoonText.h"

using tycoon_station::Show;
using T = TycoonObjectType;

namespace {

// Each levelled layer lists exactly this many sprites, suffixes 0 to 2, so an upgrade index above
// 2 has no entry in the list.
constexpr int kLooks = 3;

engine::GameObject* Group(const char* name, engine::Transform* parent) {
  auto* group = engine::GameObject::Create(name, parent);
  // Children add their own z to this one: a garnish at -1 ends up at -2 relative to parent, apart
  // from the main sprite at -1.
  group->transform()->SetLocalPosition({0, 0, -1});
  return group;
}

engine::GameObject* Plain(const char* name, engine::Transform* parent, const char* sprite, engine::Vec3 at,
                          engine::Vec2 size) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  object->AddComponent<engine::ui::SpriteRenderer>(sprite, size);
  return object;
}

// A layer with one sprite per look level: "{base}_0" ...
SpriteSwitcher* Levelled(const char* name, engine::Transform* parent, const std::string& base, engine::Vec3 at,
                         engine::Vec2 size) {
  // Starts on level 0, so the layer has a sprite even before InitLooks picks one.
  auto* object = Plain(name, parent, (base + "_0").c_str(), at, size);
  auto* switcher = object->AddComponent<SpriteSwitcher>();
  for (int i = 0; i < kLooks; ++i) switcher->SpriteFrames.push_back(base + "_" + std::to_string(i));
  return switcher;
}

bool On(const std::array<std::string_view, 10>& fields, std::size_t i) { return fields[i] == "1"; }

}  // namespace

void GardenPartyOrderLooks::BuildLooks(engine::Transform* parent) {
  Go_Chicken = Group("Go_Chicken", parent);
  Plain("ChickenMain", Go_Chicken->transform(), "gp_order_chicken", {0, 0, 0}, {70, 50});
  Go_ChickenGarnish1 = Plain("Go_ChickenGarnish1", Go_Chicken->transform(), "gp_order_chicken_garnish1", {-24, 18, -1}, {22, 22});
  Go_ChickenGarnish2 = Plain("Go_ChickenGarnish2", Go_Chicken->transform(), "gp_order_chicken_garnish2", {-8, 22, -1}, {22, 22});
  Go_ChickenGarnish3 = Plain("Go_ChickenGarnish3", Go_Chicken->transform(), "gp_order_chicken_garnish3", {8, 22, -1}, {22, 22});
  Go_ChickenGarnish4 = Plain("Go_ChickenGarnish4", Go_Chicken->transform(), "gp_order_chicken_garnish4", {24, 18, -1}, {22, 22});
  Go_Shrimp = Group("Go_Shrimp", parent);
  ShrimpMain = Levelled("ShrimpMain", Go_Shrimp->transform(), "gp_order_shrimp", {0, 0, 0}, {64, 44});
  ShrimpGarnish1 = Levelled("ShrimpGarnish1", Go_Shrimp->transform(), "gp_order_shrimp_garnish1", {-14, 16, -1}, {24, 24});
  ShrimpGarnish2 = Levelled("ShrimpGarnish2", Go_Shrimp->transform(), "gp_order_shrimp_garnish2", {14, 16, -1}, {24, 24});
  Go_Drink = Group("Go_Drink", parent);
  Drink = Levelled("Drink", Go_Drink->transform(), "gp_order_drink", {0, 0, 0}, {40, 60});
  Go_Cake = Group("Go_Cake", parent);
  Cake = Levelled("Cake", Go_Cake->transform(), "gp_order_cake", {0, 0, 0}, {56, 50});
  HideGroups();
}

// The chicken and its garnishes are plain sprites without look levels, so they have no row here.
void GardenPartyOrderLooks::InitLooks() {
  const std::pair<SpriteSwitcher*, T> layers[] = {{ShrimpMain, T::GARDENPARTY_shrimp},
                                                  {ShrimpGarnish1, T::GARDENPARTY_garnish1},
                                                  {ShrimpGarnish2, T::GARDENPARTY_garnish2},
                                                  {Drink, T::GARDENPARTY_drink},
                                                  {Cake, T::GARDENPARTY_cake}};
  for (const auto& [layer, type] : layers)
    if (layer) layer->SwitchSprite(TycoonCV::UpgradeItemSpriteIndex(type));
}

void GardenPartyOrderLooks::HideGroups() {
  Show(Go_Chicken, false);
  Show(Go_Shrimp, false);
  Show(Go_Drink, false);
  Show(Go_Cake, false);
}

// The first match wins: chicken (field 0), then shrimp (field 5), then drink and cake (8 and 9).
// For "0|0|0|0|0|1|1|0|0|0" field 0 fails and field 5 holds, so the shrimp plate shows with
// garnish 1 on and garnish 2 off.
void GardenPartyOrderLooks::Draw(const std::string& question) {
  std::array<std::string_view, 10> fields{};
  tycoon_text::SplitInto(question, '|', fields);
  if (On(fields, 0)) {
    Show(Go_Shrimp, false);
    Show(Go_Drink, false);
    Show(Go_Cake, false);
    Show(Go_Chicken, true);
    Show(Go_ChickenGarnish1, On(fields, 1));
    Show(Go_ChickenGarnish2, On(fields, 2));
    Show(Go_ChickenGarnish3, On(fields, 3));
    Show(Go_ChickenGarnish4, On(fields, 4));
    return;
  }
  Show(Go_Chicken, false);
  if (On(fields, 5)) {
    Show(Go_Drink, false);
    Show(Go_Cake, false);
    Show(Go_Shrimp, true);
    Show(ShrimpGarnish1, On(fields, 6));
    Show(ShrimpGarnish2, On(fields, 7));
    return;
  }
  Show(Go_Shrimp, false);
  // Two separate tests, so a text with both fields set shows drink and cake together.
  if (On(fields, 8)) Show(Go_Drink, true);
  if (On(fields, 9)) Show(Go_Cake, true);
}
