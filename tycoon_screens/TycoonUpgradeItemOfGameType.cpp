/*
 * Builds one row template per chapter and fills a row with the state of a single station. A
 * template holds the pictures of its whole chapter, and Initialize narrows them to one. Initialize
 * reads the level, price and opening stage and hands them to the Show methods; the cover switched
 * by ShowPicture decides whether the later ones run. A press reaches NormalBuy, which pays or
 * opens the gold popup. A purchase on either path ends in BuySuccessAction, which raises the
 * stored level and then runs Initialize again, so the row is always redrawn from the stored data.
 */
#include "tycoon_screens/TycoonUpgradeItemOfGameType.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "house/SpriteSwitcher.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyType.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/StaticSetting.h"
#include "shell/UITMPChanger.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon_screens/TycoonScreenParts.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

namespace parts = tycoon_screen_parts;
constexpr const char* kRow = "TycoonUpgradeItem";

// Null is skipped here and in SetText, so a row that lacks a part still gets the rest of its
// content.
void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->SetText(value);
}

// Times read with their fraction, everything else as a whole number.
std::string ValueText(int kind, TycoonObjectType type, int level) {
  // Kinds 0 to 2 are the same numbers as the icon frames in ValueLine. Kind 3, time and amount
  // together, does not arrive here because ShowValues splits it into 1 and 2.
  switch (kind) {
    case 0: return std::to_string(TycoonCV::ObjectRelayUpgradeCurrencyValue(type, level));
    case 1: return engine::Format("{0}", TycoonCV::ObjectCreateTime(type, level));
    case 2: return std::to_string(TycoonCV::ObjectCreateAmount(type, level));
    default: return {};
  }
}

// ---- The six row templates.

// How many looks a station's picture has: its level's (the first three chapters draw one for two of
// their five levels), or the chicken's garnish count.
int LookCount(TycoonObjectType type) {
  if (type == TycoonObjectType::GARDENPARTY_chicken) return 5;
  const int levels = TycoonCV::UpgradeMaxLevel(type);
  // The test compares enum numbers, so it depends on the order of the enum. Five levels give (5 -
  // 1) / 2 + 1 = 3 looks; stations after the flowerpot, or with another level count, keep one look
  // per level.
  const int value = static_cast<int>(type);
  return value <= static_cast<int>(TycoonObjectType::PLANT_small_flowerpot) && levels == TycoonCV::UpgradeMaxLevel_5
             ? (levels - 1) / 2 + 1
             : levels;
}

// One picture per station, a still state per look: "upgrade_<station>_<look>".
TycoonUpgradeItemOfGameType::UpgradeItemInformation Picture(engine::Transform* parent, TycoonObjectType type) {
  const std::string name(TycoonObjectTypeName(type));
  auto* object = parts::Group(parent, "Ps_" + name, {0, 0, 0});
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>("upgrade_" + name + "_0", engine::Vec2{200, 160});
  // The states are added in look order, so the index given to PlayAnim is the look itself.
  for (int look = 0; look < LookCount(type); ++look) {
    const std::string frame = "upgrade_" + name + "_" + std::to_string(look);
    sprite->AddAnimation({frame, {frame}});
  }
  sprite->PlayAnim(0);
  TycoonUpgradeItemOfGameType::UpgradeItemInformation info;
  info.type = type;
  info.sprite = sprite;
  // The chicken is kept out of the level rule: ShowPicture takes its look from the garnish level
  // of the entered stage.
  info.IsChangeImage = type != TycoonObjectType::GARDENPARTY_chicken;
  return info;
}

// The icon's frames stand in the order of the value kinds, which lets ShowValues pass a kind
// straight to SetFrame.
TycoonUpgradeItemOfGameType::UpgradeUIInformation ValueLine(engine::Transform* parent, const char* name, float y) {
  TycoonUpgradeItemOfGameType::UpgradeUIInformation line;
  line.Go_Parent = parts::Group(parent, name, {0, y, 0});
  engine::Transform* tf = line.Go_Parent->transform();
  line.icon = parts::Sprite(tf, "icon", {-105, 0, 0}, {"icon_upgrade_gold", "icon_upgrade_time", "icon_upgrade_amount"},
                            {40, 40});
  line.Text_CurrentLevelOfValue = PopupTemplates::Text(tf, "Text_CurrentLevelOfValue", {-35, 0, 0}, 26, {}, true);
  parts::Sprite(tf, "Ps_Arrow", {20, 0, 0}, {"icon_upgrade_arrow"}, {30, 24});
  line.Text_NextLevelOfValue = PopupTemplates::Text(tf, "Text_NextLevelOfValue", {80, 0, 0}, 26, {}, true);
  return line;
}

// Creates the objects and stores them in the row's fields, where the methods below reach them
// without a search by name. Smaller z values lie in front: the back at 1, the texts at -1, the
// cover at -3 and the stage bubble at -5.
engine::GameObject* BuildRow(TycoonGameType chapter) {
  auto* root = PopupTemplates::NewRoot(kRow + std::to_string(static_cast<int>(chapter)));
  auto* row = root->AddComponent<TycoonUpgradeItemOfGameType>();
  root->AddComponent<engine::ui::ListItem>(engine::Vec2{TycoonUpgradeItemOfGameType::RowWidth, TycoonUpgradeItemOfGameType::RowHeight});
  engine::Transform* tf = root->transform();
  parts::Sprite(tf, "Ps_Back", {0, 0, 1}, {"upgrade_row_back"}, {290, 490});
  auto* pictures = parts::Group(tf, "Go_Pictures", {0, 120, 0});
  // Walks the enum by number, so a station placed after GARDENPARTY_cakeCreator gets no picture
  // until this bound moves too. The pictures share one place, and ShowPicture hides those of the
  // other stations.
  for (int value = 0; value <= static_cast<int>(TycoonObjectType::GARDENPARTY_cakeCreator); ++value) {
    const auto type = static_cast<TycoonObjectType>(value);
    if (TycoonCV::GetGameType(type) == chapter) row->Items.push_back(Picture(pictures->transform(), type));
  }
  auto* effect = parts::Group(tf, "Sk_Effect", {0, 120, -2});
  row->Sk_Effect = effect->AddComponent<engine::SkeletonAnimation>();
  row->Sk_Effect->Initialize("TycoonUpgradeEffect");
  // Stays hidden until BuySuccessAction plays it.
  row->Sk_Effect->SetVisible(false);
  // Both badges share one spot; SetRecommand shows at most one of them.
  row->Go_Recommand = parts::Sprite(tf, "Go_Recommand", {-110, 215, -2}, {"badge_upgrade_recommand"}, {70, 40})->gameObject();
  row->Go_Warnning = parts::Sprite(tf, "Go_Warnning", {-110, 215, -2}, {"badge_upgrade_warning"}, {70, 40})->gameObject();
  row->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 215, -1}, 28, {}, true);

  row->Go_StarParent = parts::Group(tf, "Go_StarParent", {0, 20, -1});
  // The stars stand at -100, -50, 0, 50 and 100, so the middle three are still centred when
  // ShowStars hides the outer two.
  for (int i = 0; i < TycoonUpgradeItemOfGameType::StarCount; ++i)
    row->Ps_Stars[static_cast<std::size_t>(i)] = parts::Sprite(row->Go_StarParent->transform(), "Ps_Star" + std::to_string(i),
                                                               {-100.0f + 50.0f * i, 0, 0}, {"star_off", "star_on"}, {44, 44});

  // Two value lines stand about the block's place; one line alone moves to it (local y 0).
  auto* values = parts::Group(tf, "Go_Values", {0, -60, -1});
  // The lines lie at local 0 and -44, so an offset of 22 puts them at 22 and -22, evenly about the
  // block.
  row->Go_ItemInfoParent = parts::Group(values->transform(), "Go_ItemInfoParent", {0, 22, 0});
  row->information[0] = ValueLine(row->Go_ItemInfoParent->transform(), "Information0", 0);
  row->information[1] = ValueLine(row->Go_ItemInfoParent->transform(), "Information1", -44);
  row->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, -125, -1}, 22);

  // The handler name has to match a key in Handlers.
  auto* buy = PopupTemplates::Button(tf, "BuyBtn", {0, -190, -1}, row, "NormalBuy", "btn_upgrade_buy", {220, 80});
  row->BuyBtn = buy;
  // The button is its own background: this second pointer serves to reach its material for the
  // grey look.
  row->Ps_BtnBack = buy;
  // The price group and the lock icon are children of the button, so hiding the button hides them
  // as well.
  row->Go_ValidUpgradeMsg = parts::Group(buy->transform(), "Go_ValidUpgradeMsg", {0, 0, -1});
  row->Text_BtnPrice = PopupTemplates::Text(row->Go_ValidUpgradeMsg->transform(), "Text_BtnPrice", {20, 0, 0}, 30, {}, true);
  row->Tf_PriceIcon = parts::Sprite(row->Go_ValidUpgradeMsg->transform(), "Tf_PriceIcon", {-50, 0, 0}, {"icon_gold"}, {40, 40})
                          ->transform();
  row->Go_BlockUpgradeMsg = parts::Sprite(buy->transform(), "Go_BlockUpgradeMsg", {0, 0, -1}, {"icon_upgrade_lock"}, {44, 44})
                                ->gameObject();
  // Takes the same place as the buy button; ShowButton shows one or the other.
  row->Go_MaxLevelBtn = parts::Sprite(tf, "Go_MaxLevelBtn", {0, -190, -1}, {"btn_upgrade_max"}, {220, 80})->gameObject();

  row->Go_BlockUpgradeInfo = parts::Group(tf, "Go_BlockUpgradeInfo", {0, -110, -5});
  parts::Sprite(row->Go_BlockUpgradeInfo->transform(), "Ps_BubbleBack", {0, 0, 0}, {"bubble_info"}, {260, 90});
  row->Text_BlockUpgradeInfo = PopupTemplates::Text(row->Go_BlockUpgradeInfo->transform(), "Text_BlockUpgradeInfo", {0, 0, -1}, 22);
  // The bubble is hidden by its zero scale, not by being inactive, so the tweens only have to
  // scale it up and down.
  row->Go_BlockUpgradeInfo->transform()->SetLocalScale({0, 0, 1});

  row->Go_Blocker = parts::Group(tf, "Go_Blocker", {0, 0, -3});
  parts::Sprite(row->Go_Blocker->transform(), "Ps_BlockerBack", {0, -100, 0}, {"upgrade_row_blocker"}, {290, 280});
  row->Text_BlockOutMessage = PopupTemplates::Text(row->Go_Blocker->transform(), "Text_BlockOutMessage", {0, -100, -1}, 28, {}, true);
  return root;
}

// The digit that ends each path has to be the chapter's numeric value, because
// TycoonUpgradeUI::RowTemplatePath builds the path from that number. A further chapter needs a
// template here and a wider range there.
ENGINE_TEMPLATE("Prefabs/Tycoon/UpgradeItemContainer/TycoonUpgradeItem0", [] { return BuildRow(TycoonGameType::FixGame); });
ENGINE_TEMPLATE("Prefabs/Tycoon/UpgradeItemContainer/TycoonUpgradeItem1", [] { return BuildRow(TycoonGameType::CookGame); });
ENGINE_TEMPLATE("Prefabs/Tycoon/UpgradeItemContainer/TycoonUpgradeItem2", [] { return BuildRow(TycoonGameType::PlantsGame); });
ENGINE_TEMPLATE("Prefabs/Tycoon/UpgradeItemContainer/TycoonUpgradeItem3", [] { return BuildRow(TycoonGameType::DessertGame); });
ENGINE_TEMPLATE("Prefabs/Tycoon/UpgradeItemContainer/TycoonUpgradeItem4", [] { return BuildRow(TycoonGameType::SeafoodGame); });
ENGINE_TEMPLATE("Prefabs/Tycoon/UpgradeItemContainer/TycoonUpgradeItem5",
                [] { return BuildRow(TycoonGameType::GardenPartyGame); });

}  // namespace

// The packed sprite wins when both pictures are set, and with neither the call does nothing.
// SetColor and SetActive choose the same way.
void TycoonUpgradeItemOfGameType::UpgradeItemInformation::PlayAnim(int index) const {
  if (sprite)
    sprite->PlayAnim(index);
  else if (spriteSwitcher)
    spriteSwitcher->SwitchSprite(index);
}

void TycoonUpgradeItemOfGameType::UpgradeItemInformation::SetColor(engine::Color colour) const {
  if (sprite)
    sprite->SetColor(colour);
  else if (spriteSwitcher)
    spriteSwitcher->SetColor(colour);
}

void TycoonUpgradeItemOfGameType::UpgradeItemInformation::SetActive(bool state) const {
  if (sprite)
    sprite->gameObject()->SetActive(state);
  else if (spriteSwitcher)
    spriteSwitcher->gameObject()->SetActive(state);
}

const engine::HandlerTable& TycoonUpgradeItemOfGameType::Handlers() const {
  using R = TycoonUpgradeItemOfGameType;
  // Built on the first call and shared by all rows. The keys are the names that buttons are given,
  // so a renamed key has to change at the button too.
  static const auto table = engine::MakeHandlers<R>({{"NormalBuy", &R::NormalBuy},
                                                     {"BuySuccessAction", &R::BuySuccessAction},
                                                     {"ShowBlockUpgradeInformation", &R::ShowBlockUpgradeInformation}});
  return table;
}

// A station named X reads its title under the key UI_X_Title.
std::string TycoonUpgradeItemOfGameType::GetTitle(TycoonObjectType t) {
  return Localization::Get(engine::Format("UI_{0}_Title", std::string(TycoonObjectTypeName(t))));
}

// Takes the same index that ShowValues gets as its kind, so text and value lines agree; 3 is the
// case with two lines.
std::string TycoonUpgradeItemOfGameType::GetDescription(int upgrade_ui_index) {
  switch (upgrade_ui_index) {
    case 0: return Localization::Get("UI_Upgrade_UpgradeCurrency");
    case 1: return Localization::Get("UI_Upgrade_Time");
    case 2: return Localization::Get("UI_Upgrade_Amount");
    case 3: return Localization::Get("UI_Upgrade_TimeAmount");
    default: return {};
  }
}

// Sets both badges on each call, so changing the mode also takes the previous badge away, and None
// hides both.
void TycoonUpgradeItemOfGameType::SetRecommand(UpgradeRecommandMode recommandMode) {
  Show(Go_Recommand, recommandMode == UpgradeRecommandMode::Recommand);
  Show(Go_Warnning, recommandMode == UpgradeRecommandMode::Warning);
}

// May run again on a row already in use, so it first resets what an earlier fill or press left
// behind: the bubble, the waiting coroutine and the badges. A caller that wants a badge has to set
// it afterwards.
void TycoonUpgradeItemOfGameType::Initialize(TycoonObjectType t) {
  if (Go_BlockUpgradeInfo) {
    // The kill comes first, since a tween still running would overwrite the zero scale with its
    // next step.
    engine::Tweens::Kill(Go_BlockUpgradeInfo->transform());
    Go_BlockUpgradeInfo->transform()->SetLocalScale({0, 0, 1});
  }
  // An old hold would go on waiting and act on the bubble after the row was filled anew.
  StopCoroutine(hold_);
  MyType = t;
  SetRecommand(UpgradeRecommandMode::None);

  const int maxLevel = TycoonCV::UpgradeMaxLevel(t);
  const int level = UserManager::GetTycoonUpgradeLevel(t, false);
  // Asked for with the current level, just as NormalBuy does, so the price shown and the price
  // charged come from the same lookup.
  const int price = TycoonCV::TycoonUpgradePrice(t, level);
  // Level 0 stands for the station itself; ShowButton asks for level + 1 to learn when the next
  // level is allowed.
  const int openStage = TycoonCV::GetTycoonObjectOpenStage(t, 0);
  const bool open = UserManager::CurStageIndex() >= openStage;
  ShowPicture(t, open, openStage);
  SetText(Text_Title, GetTitle(t));

  // ShowPicture has to run before this, because the cover it switched is what tells a closed
  // station from an open one. What is turned off here is turned on again below, as the same row
  // can later be filled as open.
  if (parts::Bound(Go_Blocker, kRow, "Go_Blocker") && Go_Blocker->activeSelf()) {
    Show(Go_StarParent, false);
    Show(Go_ItemInfoParent, false);
    if (BuyBtn) BuyBtn->gameObject()->SetActive(false);
    Show(Go_MaxLevelBtn, false);
    return;
  }
  Show(Go_StarParent, true);
  Show(Go_ItemInfoParent, true);
  ShowStars(level, maxLevel);
  const int kind = TycoonCV::UpgradeUIIndex(t);
  // Levels run from 0 to maxLevel - 1: of five levels, level 3 can still rise and level 4 is the
  // last. At the last one the row's own level stands in for the next.
  const bool canUp = level < maxLevel - 1;
  ShowValues(t, kind, canUp ? level + 1 : level, canUp);
  SetText(Text_Description, GetDescription(kind));
  ShowButton(t, level, price, canUp);
}

// Shows one picture and switches the cover. A missing picture is only logged; the cover is still
// set, so Initialize can go by it in either case.
void TycoonUpgradeItemOfGameType::ShowPicture(TycoonObjectType t, bool open, int openStage) {
  for (const UpgradeItemInformation& item : Items)
    if (item.type != t) item.SetActive(false);
  const auto it = std::find_if(Items.begin(), Items.end(), [t](const UpgradeItemInformation& item) { return item.type == t; });
  if (it == Items.end()) parts::LogMissing(kRow, "picture of " + std::string(TycoonObjectTypeName(t)));
  if (!open) {
    if (it != Items.end()) {
      it->SetActive(true);
      it->PlayAnim(0);
      it->SetColor(LockedTint);
    }
    Show(Go_Blocker, true);
    // Stage indexes count from 0 and the text from 1: an opening index of 9 reads as stage 10.
    SetText(Text_BlockOutMessage, engine::Format(Localization::Get("UI_UpgradeOpenStage"), openStage + 1));
    SetText(Text_Description, "");
    return;
  }
  if (it != Items.end()) {
    it->SetActive(true);
    // Takes off the tint left by an earlier fill of the row as closed.
    it->SetColor(engine::Color::White());
    if (it->IsChangeImage)
      it->PlayAnim(TycoonCV::UpgradeItemSpriteIndex(t));
    else if (t == TycoonObjectType::GARDENPARTY_chicken)
      it->PlayAnim(TycoonCV::GetChickenGarnishLevel(StaticSetting::EnteredStageIndex));
  }
  Show(Go_Blocker, false);
  SetText(Text_BlockOutMessage, "");
}

// Level 0 already lights one star, so level + 1 stars are lit: with five levels, level 2 lights
// stars 0, 1 and 2.
void TycoonUpgradeItemOfGameType::ShowStars(int level, int maxLevel) {
  for (int i = 0; i < StarCount; ++i) {
    engine::ui::PackedSprite* star = Ps_Stars[static_cast<std::size_t>(i)];
    if (!parts::Bound(star, kRow, "Ps_Star" + std::to_string(i))) continue;
    if (maxLevel >= TycoonCV::UpgradeMaxLevel_5) {
      star->gameObject()->SetActive(true);
      star->SetFrame(level >= i ? 1 : 0);
      continue;
    }
    // Three levels light the middle three stars.
    const bool edge = i == 0 || i == StarCount - 1;
    star->gameObject()->SetActive(!edge);
    // Shifted by one because star 0 is hidden: of three levels, level 1 lights stars 1 and 2, as 1
    // >= 2 - 1, and leaves star 3 off.
    if (!edge) star->SetFrame(level >= i - 1 ? 1 : 0);
  }
}

void TycoonUpgradeItemOfGameType::ShowValues(TycoonObjectType t, int kind, int next, bool canUp) {
  auto fill = [&](UpgradeUIInformation& line, int iconFrame, int valueKind) {
    Show(line.Go_Parent, true);
    if (line.icon) line.icon->SetFrame(iconFrame);
    // The current value is asked for with -1 in place of a level, while the next one names its
    // level outright.
    SetText(line.Text_CurrentLevelOfValue, ValueText(valueKind, t, -1));
    SetText(line.Text_NextLevelOfValue, ValueText(valueKind, t, next));
    // Set on each fill, since the same text turns from white to red once the last level is bought.
    if (line.Text_NextLevelOfValue) line.Text_NextLevelOfValue->SetRGB(canUp ? engine::Color::White() : LastLevelColor);
  };
  if (kind == 3) {
    fill(information[0], 1, 1);
    fill(information[1], 2, 2);
    return;
  }
  // A single kind is both the icon frame and the value to read; only the first line is used.
  fill(information[0], kind, kind);
  if (Go_ItemInfoParent) {
    const engine::Vec3 at = Go_ItemInfoParent->transform()->localPosition();
    // Undoes the offset made for two lines, so the one line sits at the middle of the block.
    Go_ItemInfoParent->transform()->SetLocalPosition({at.x, 0, at.z});
  }
  Show(information[1].Go_Parent, false);
}

// Settles the lower part of the row: the max-level picture, the grey button or the price.
// IsBlockUpgrade is stored for NormalBuy, which has to treat a press the way the button looks.
void TycoonUpgradeItemOfGameType::ShowButton(TycoonObjectType t, int level, int price, bool canUp) {
  Show(Go_MaxLevelBtn, !canUp);
  if (!parts::Bound(BuyBtn, kRow, "BuyBtn")) return;
  BuyBtn->gameObject()->SetActive(canUp);
  if (!canUp) return;
  // Initialize tested the stage for level 0; this tests the one for the next level, so a station
  // can be open while its next level is still blocked.
  IsBlockUpgrade = UserManager::CurStageIndex() < TycoonCV::GetTycoonObjectOpenStage(t, level + 1);
  Show(Go_BlockUpgradeMsg, IsBlockUpgrade);
  Show(Go_ValidUpgradeMsg, !IsBlockUpgrade);
  if (Ps_BtnBack) Ps_BtnBack->material().SetFloat("_EffectAmount", IsBlockUpgrade ? 1.0f : 0.0f);
  // The stage bubble shows while the finger stays on the button, so it answers the press itself.
  BuyBtn->SetFireOn(IsBlockUpgrade ? engine::ui::ButtonFire::OnPress : engine::ui::ButtonFire::OnRelease);
  // The price group is hidden in this case, so its text and icon can stay as they are.
  if (IsBlockUpgrade) return;
  SetText(Text_BtnPrice, engine::FormatValue(price, "N0"));
  if (Text_BtnPrice && Tf_PriceIcon) {
    // Measured in the language's font, which a new row's text only takes when it starts.
    if (auto* font = Text_BtnPrice->GetComponent<UITMPChanger>()) font->FontChange();
    const float textX = Text_BtnPrice->transform()->localPosition().x;
    const engine::Vec3 at = Tf_PriceIcon->localPosition();
    // The icon sits 10 left of the text's left edge. With the text at x 20, a width of 100 gives
    // 20 - 50 - 10 = -40; a width of 180 would give -80 and is held at -70.
    Tf_PriceIcon->SetLocalPosition({std::max(textX - Text_BtnPrice->preferredWidth() / 2 - 10, PriceIconMinX), at.y, at.z});
  }
}

// Decides what a press means: explain the block, ignore it, offer gold or pay. The price is looked
// up again from the stored level, not taken from the text.
void TycoonUpgradeItemOfGameType::NormalBuy() {
  if (IsBlockUpgrade) {
    ShowBlockUpgradeInformation();
    return;
  }
  // Only a row whose buy button stands has a level to pay for: a station not open yet, or at its last
  // level, would take the gold and gain nothing (a tutorial or a handler call can reach it).
  if (!BuyBtn || !BuyBtn->gameObject()->activeSelf()) return;
  const int price = TycoonCV::TycoonUpgradePrice(MyType, UserManager::GetTycoonUpgradeLevel(MyType, false));
  // Without a user the gold counts as 0, so a price above 0 leads to the popup.
  const int gold = UserManager::user ? UserManager::user->upgradeCurrency : 0;
  // The callbacks may run after the screen has replaced its rows, so they hold a Ref and test it
  // before touching the row.
  engine::Ref<TycoonUpgradeItemOfGameType> self(this);
  // Gold equal to the price is enough to pay here. In a shortfall nothing is charged here, and the
  // popup gets BuySuccessAction as its callback.
  if (gold < price) {
    const float z = transform()->position().z;
    PopupAdministrator::CreateUpgradeCash({0, 0, z - 100}, MyType, [self] {
      if (self) self->BuySuccessAction();
    });
    return;
  }
  // Copied so that the analytics event can name the station without reading the row.
  const TycoonObjectType type = MyType;
  UserManager::UseUpgradeCurrency(price, [self, price, type](bool paid) {
    // A refused payment changes neither level nor row.
    if (!paid) {
      FrequencyFunction::OneShotAudio("Sounds/click_common");
      return;
    }
    FrequencyFunction::OneShotAudio("Sounds/upgrade_item");
    if (self) self->BuySuccessAction();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(true, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Upgrade)),
                                  static_cast<float>(price), "upgrade", std::string(TycoonObjectTypeName(type)));
  }, true);
}

// Checks no gold itself, so it may be called only once the level has been paid for.
void TycoonUpgradeItemOfGameType::BuySuccessAction() {
  if (Sk_Effect) {
    // Clears the track so that a purchase during a running effect starts it from the beginning.
    Sk_Effect->state().ClearTracks();
    Sk_Effect->SetVisible(true);
    // Shown for its one play only.
    if (engine::TrackEntryPtr entry = Sk_Effect->state().SetAnimation(0, "effect", false)) {
      engine::Ref<engine::SkeletonAnimation> effect(Sk_Effect);
      entry->Complete.Add([effect](engine::TrackEntry&) {
        if (effect) effect->SetVisible(false);
      });
    }
  }
  // The order matters: the level is raised first because Initialize reads the stored one, and the
  // recommendation comes last because Initialize clears the row's badge.
  UserManager::TycoonUpgrade(MyType);
  Initialize(MyType);
  if (TycoonUpgradeUI* screen = engine::FindObjectOfType<TycoonUpgradeUI>()) screen->SetRecommand();
}

void TycoonUpgradeItemOfGameType::ShowBlockUpgradeInformation() {
  if (!parts::Bound(Go_BlockUpgradeInfo, kRow, "Go_BlockUpgradeInfo")) return;
  const int level = UserManager::GetTycoonUpgradeLevel(MyType, false);
  // The first + 1 picks the next level, the second turns a stage index into a stage number: index
  // 14 reads as 15.
  SetText(Text_BlockUpgradeInfo, engine::Format(Localization::Get("UI_UpgradeOpenStage2"),
                                                TycoonCV::GetTycoonObjectOpenStage(MyType, level + 1) + 1));
  engine::Transform* bubble = Go_BlockUpgradeInfo->transform();
  // A repeated press may find the bubble still shrinking; that tween is killed and the bubble
  // grows from the scale it has. OutBack overshoots full size a little before it settles.
  engine::Tweens::Kill(bubble);
  engine::Tweens::Scale(bubble, engine::Vec3{1, 1, 1}, 0.2f)->SetEase(engine::Ease::OutBack);
  // Keeps a single hold alive, so an earlier press cannot close the bubble opened by this one.
  StopCoroutine(hold_);
  hold_ = StartCoroutine(HoldBlockInformation());
}

// Waits one frame, then until no touch and no mouse button is down, and shrinks the bubble. When
// it was opened by a plain handler call with nothing pressed, it starts to close right after that
// frame.
engine::Routine TycoonUpgradeItemOfGameType::HoldBlockInformation() {
  co_await engine::NextFrame();
  co_await engine::Until([] { return engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0); });
  // Tested again because any number of frames may have passed since the press.
  if (!Go_BlockUpgradeInfo) co_return;
  engine::Transform* bubble = Go_BlockUpgradeInfo->transform();
  engine::Tweens::Kill(bubble);
  engine::Tweens::Scale(bubble, engine::Vec3{0, 0, 1}, 0.1f)->SetEase(engine::Ease::Linear);
}
