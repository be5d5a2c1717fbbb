/*
 * Builds the upgrade screen and runs it from opening to closing. Initialize makes one row for each
 * station listed for the chapter, puts the rows into the scroll list and MyUpgradeItems, and then
 * asks for a recommendation, which is looked up among those rows. Exit hides the screen, restores
 * the info bar and music and hands control to the opener's callback. IsOpen guards both, so a
 * second opening or closing does nothing. The tutorial works on the same rows through
 * TutorialUpgrade and TargetPos.
 */
#include "tycoon_screens/TycoonUpgradeUI.h"

#include <algorithm>
#include <string>

#include "app/SceneTable.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/BGMManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon_screens/ResolutionScale_ForTycoon.h"
#include "tycoon_screens/ResolutionScale_ForUpgrade.h"
#include "tycoon_screens/TycoonScreenParts.h"
#include "tycoon_screens/TycoonUpgradeItemOfGameType.h"

namespace {

namespace parts = tycoon_screen_parts;
using O = TycoonObjectType;
// Names the root object and the screen in reports of missing parts.
constexpr const char* kScreen = "TycoonUpgradeUI";
// The gap between two rows.
constexpr float kRowSpacing = 10;
// The same as a row's RowHeight, so the list is exactly one row high.
constexpr float kListHeight = 500;
// The least room kept between the rows shown and the screen's edges.
constexpr float kListMargin = 20;

// Builds the fixed parts only; the rows come with Initialize. All of it hangs under Go_MainItem,
// so Exit can hide the screen by switching that one object off while the component stays active.
engine::GameObject* Build() {
  auto* root = PopupTemplates::NewRoot(kScreen);
  auto* screen = root->AddComponent<TycoonUpgradeUI>();
  screen->MyUpgradeFullInformations = TycoonUpgradeUI::DefaultUpgradeInformations();
  screen->Go_MainItem = parts::Group(root->transform(), "Go_MainItem", {0, 0, 0});
  engine::Transform* main = screen->Go_MainItem->transform();
  // Twice the reference resolution in both directions, so the dark back reaches past the edges on
  // other aspect ratios. At z 5 it lies behind the title and the list at -1.
  auto* block = parts::Sprite(main, "Btn_Block", {0, 0, 5}, {"popup_backblack"},
                              {ResolutionController::ReferenceResolution.x * 2, ResolutionController::ReferenceResolution.y * 2});
  block->SetColor({0, 0, 0, 0.75f});
  // Takes the touches meant for the screens beneath, so that only the rows and the exit answer.
  block->gameObject()->SetLayer(engine::Layers::UI);
  block->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(
      {ResolutionController::ReferenceResolution.x * 2, ResolutionController::ReferenceResolution.y * 2, 0});

  // The title bar keeps its margin to the top on wide screens.
  auto* title = parts::Group(main, "Go_Title", {0, 230, -1});
  title->AddComponent<ResolutionScale_ForTycoon>()->CorrectionY = 70;
  parts::Sprite(title->transform(), "Ps_TitleBack", {0, 0, 0}, {"upgrade_title_back"}, {520, 90});
  PopupTemplates::Text(title->transform(), "Text_Title", {0, 0, -1}, 40, "UI_Upgrade", true);
  // Kept as a transform because TargetPos needs its position. The name "Exit" has to match the key
  // in Handlers, which the back button entry uses too.
  screen->ExitBtn = PopupTemplates::Button(title->transform(), "ExitBtn", {560, 0, -1}, screen, "Exit", "btn_close", {80, 80})
                        ->transform();

  auto* listParent = parts::Group(main, "Go_ListParent", {0, -90, -1});
  listParent->AddComponent<ResolutionScale_ForUpgrade>()->CorrectionY = 40;
  auto* list = parts::Group(listParent->transform(), "ScList", {0, 0, 0});
  screen->ScList = list->AddComponent<engine::ui::ScrollList>(engine::ui::ListOrientation::Horizontal);
  screen->ScList->SetItemSpacing(kRowSpacing);
  screen->ScList->SetViewableArea(ResolutionController::ReferenceResolution.x, kListHeight);
  return root;
}
ENGINE_TEMPLATE(TycoonUpgradeUI::TemplatePath, Build);

// Without an analytics manager the event is dropped; PlayMusic treats a missing music manager the
// same way.
void Log(const char* name) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(name);
}

void PlayMusic(const char* path) {
  if (BGMManager* music = BGMManager::Instance()) music->PlaySmooth(path, 0.5f, 1);
}

}  // namespace

// The order within a chapter is the order of its rows from left to right, and TargetPos counts
// along it, so moving a station also moves what the tutorial points at. A station has to be listed
// under the chapter that TycoonCV::GetGameType gives it, because the row template collects its
// pictures by that rule.
const std::vector<TycoonUpgradeUI::GameTypeOfUpgradeInfo>& TycoonUpgradeUI::DefaultUpgradeInformations() {
  static const std::vector<GameTypeOfUpgradeInfo> table = {
      {TycoonGameType::FixGame,
       {O::REPAIR_wood, O::REPAIR_woodCreator, O::REPAIR_basket, O::REPAIR_nail, O::REPAIR_screw, O::REPAIR_rope,
        O::REPAIR_ropeCreator, O::REPAIR_paint, O::REPAIR_mixer}},
      {TycoonGameType::CookGame,
       {O::COOK_meat, O::COOK_meatCreator, O::COOK_meat_bowl_place, O::COOK_meat_bowl, O::COOK_brocolli, O::COOK_water,
        O::COOK_waterCreator, O::COOK_potato, O::COOK_potatoCreator, O::COOK_potato_bowl, O::COOK_potato_bowl_place,
        O::COOK_carrot, O::COOK_oven, O::COOK_cookie, O::COOK_cookie_place}},
      {TycoonGameType::PlantsGame,
       {O::PLANT_flowerpot, O::PLANT_color1, O::PLANT_main_material1, O::PLANT_small_plants,
        O::PLANT_small_plants_creator, O::PLANT_main_material2, O::PLANT_main_material3, O::PLANT_color2,
        O::PLANT_sub_material1, O::PLANT_sub_material2, O::PLANT_small_flowerpot, O::PLANT_color3,
        O::PLANT_water_aperture, O::PLANT_water_creator}},
      {TycoonGameType::DessertGame,
       {O::DESSERT_ICE, O::DESSERT_ICECreator, O::DESSERT_waffle, O::DESSERT_waffleCreator, O::DESSERT_waffle_bowl,
        O::DESSERT_waffle_bowl_place, O::DESSERT_waffledeco, O::DESSERT_pancake, O::DESSERT_pancakeCreator,
        O::DESSERT_pancake_bowl, O::DESSERT_pancake_bowl_place, O::DESSERT_pancakedeco, O::DESSERT_coffee,
        O::DESSERT_coffeeCreator, O::DESSERT_coffee_place}},
      {TycoonGameType::SeafoodGame,
       {O::SEAFOOD_dish, O::SEAFOOD_main1, O::SEAFOOD_rice, O::SEAFOOD_riceCreator, O::SEAFOOD_main2, O::SEAFOOD_main3,
        O::SEAFOOD_garnish1, O::SEAFOOD_garnish2, O::SEAFOOD_garnish3, O::SEAFOOD_ricedeco, O::SEAFOOD_sauce1,
        O::SEAFOOD_sauce2, O::SEAFOOD_drink, O::SEAFOOD_drinkCreator}},
      {TycoonGameType::GardenPartyGame,
       {O::GARDENPARTY_shrimp, O::GARDENPARTY_shrimpCreator, O::GARDENPARTY_shrimp_bowl_place,
        O::GARDENPARTY_chickenDish, O::GARDENPARTY_chicken, O::GARDENPARTY_chickenCreator, O::GARDENPARTY_drink,
        O::GARDENPARTY_drinkCreator, O::GARDENPARTY_garnish1, O::GARDENPARTY_garnish2, O::GARDENPARTY_cake,
        O::GARDENPARTY_cakeCreator}},
  };
  return table;
}

// The number has to match the digit in the registered row templates. A chapter outside 0 to 5
// gives the bare folder path, under which no row template is registered.
std::string TycoonUpgradeUI::RowTemplatePath(TycoonGameType gameType) {
  const int chapter = static_cast<int>(gameType);
  const std::string name = chapter >= 0 && chapter <= 5 ? "TycoonUpgradeItem" + std::to_string(chapter) : "";
  return "Prefabs/Tycoon/UpgradeItemContainer/" + name;
}

const engine::HandlerTable& TycoonUpgradeUI::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonUpgradeUI>({{"Exit", &TycoonUpgradeUI::Exit}});
  return table;
}

// Fits the list to the real screen. Dividing the pixel width by the scale turns it into the units
// the rows are laid out in, and the height is passed back unchanged.
void TycoonUpgradeUI::Awake() {
  if (!parts::Bound(ScList, kScreen, "ScList")) return;
  const float width = static_cast<float>(::Screen::width);
  // Both sides are floats, as a division of whole numbers would drop the fraction that the aspect
  // test needs.
  const float aspect = width / static_cast<float>(::Screen::height);
  const float scale = aspect < NarrowAspect ? ResolutionController::XScale() : ResolutionController::Scale();
  // Only whole rows are shown, centred with a margin each side; a drag anywhere across the screen scrolls.
  ScList->SetViewableArea(ViewableWidth(width / scale), ScList->viewableHeight());
  ScList->SetControlArea(width / scale, ScList->viewableHeight());
}

// A count of n rows takes n * 300 + (n - 1) * 10 plus 20 on each side; the formula solves that for
// n. A width of 1280 gives (1280 - 40 + 10) / 310, cut to 4 rows, and a view of 4 * 300 + 3 * 10 =
// 1230. One row is the least, even on a screen too narrow for it.
float TycoonUpgradeUI::ViewableWidth(float screenWidth) {
  constexpr float row = TycoonUpgradeItemOfGameType::RowWidth;
  const int rows = std::max(1, static_cast<int>((screenWidth - 2 * kListMargin + kRowSpacing) / (row + kRowSpacing)));
  return static_cast<float>(rows) * row + static_cast<float>(rows - 1) * kRowSpacing;
}

// Opens the screen for one chapter. When it is already open the whole call is ignored, the new
// callback included.
void TycoonUpgradeUI::Initialize(TycoonGameType gameType, std::function<void()> _DieCallback, bool startPopup,
                                 bool _OpenTutorial) {
  if (IsOpen) return;
  IsOpen = true;
  IsTutoOpenFlag = _OpenTutorial;
  DieCallback = std::move(_DieCallback);
  GameType = gameType;
  IsOpenedStartPopup = startPopup;
  if (Go_MainItem) Go_MainItem->SetActive(true);

  // Comes before the rows are made, since each of them reads its upgrade level while it is filled.
  UserManager::CheckTycoonUpgradeData();
  if (ScList) ScList->ClearList(true);
  // Emptied together with the list, so that Row and TargetPos cannot find rows of an earlier
  // opening.
  MyUpgradeItems.clear();
  const std::string path = RowTemplatePath(gameType);
  for (const GameTypeOfUpgradeInfo& chapter : MyUpgradeFullInformations) {
    if (chapter.gameType != gameType) continue;
    for (std::size_t p = 0; p < chapter.types.size(); ++p) {
      auto* row = engine::Resources::Instantiate<TycoonUpgradeItemOfGameType>(path);
      // A row that fails here or below is left out of MyUpgradeItems, so the later ones move up:
      // an index there counts the rows made, not the places in the table.
      if (!row) continue;
      row->Initialize(chapter.types[p]);
      auto* item = row->GetComponent<engine::ui::ListItem>();
      if (!item || !ScList) {
        // Neither shown nor counted.
        if (!item) parts::LogMissing(path, "list item");
        engine::Destroy(row->gameObject());
        continue;
      }
      ScList->InsertItem(item, static_cast<int>(p));
      MyUpgradeItems.emplace_back(row);
    }
    break;
  }
  // Done once after the loop, when all the rows are in.
  if (ScList) ScList->RepositionItems();
  // Over a result in a chapter scene the UI camera sees the UI layer only: the rows stand on it too.
  gameObject()->SetLayerRecursively(engine::Layers::UI);
  // Runs after the rows are stored, because the advised station is looked up in MyUpgradeItems.
  SetRecommand();

  PlayMusic("Sounds/BGM/bgm_upgrade");
  Log("screenview_upgrade");
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Add(this, "Exit");
}

void TycoonUpgradeUI::Exit() {
  // A closed screen has given its back-key entry back already.
  if (!IsOpen) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Cleared before the callback runs, so the callback may open the screen again at once.
  IsOpen = false;
  if (Go_MainItem) Go_MainItem->SetActive(false);
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->ShowPastType();
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  PlayMusic(engine::SceneManager::GetActiveSceneBuildIndex() == app::kHouseScene ? "Sounds/BGM/bgm_lobby01" : "");
  // The flag given to Initialize tells which screen lies beneath and is seen again now.
  Log(IsOpenedStartPopup ? "screenview_startpopup" : "screenview_result_fail");
  // The callback is moved to a local and the field emptied before the call. If the callback opens
  // the screen again, the new DieCallback it stores is neither run now nor wiped afterwards.
  if (auto callback = std::move(DieCallback)) {
    DieCallback = nullptr;
    callback();
  }
}

// Finds the first live row of that station; null means the chapter shown has none, which both
// callers accept.
TycoonUpgradeItemOfGameType* TycoonUpgradeUI::Row(TycoonObjectType type) const {
  for (const auto& row : MyUpgradeItems)
    if (row && row->MyType == type) return row.get();
  return nullptr;
}

void TycoonUpgradeUI::SetRecommand() {
  // The answer may arrive after the screen is gone, so the callback holds a Ref and tests it.
  engine::Ref<TycoonUpgradeUI> self(this);
  TycoonStageDataLoader::CheckUpgradeObjectType(StaticSetting::EnteredStageIndex,
                                                [self](TycoonObjectType type, UpgradeRecommandMode mode) {
                                                  if (self) self->SetRecommand(type, mode);
                                                });
}

// Puts the badge on the advised row and scrolls to it. A station without a row here is passed
// over.
void TycoonUpgradeUI::SetRecommand(TycoonObjectType recommandType, UpgradeRecommandMode recommandMode) {
  if (recommandType == TycoonObjectType::None) return;
  TycoonUpgradeItemOfGameType* row = Row(recommandType);
  if (!row) return;
  row->SetRecommand(recommandMode);
  // In the tutorial the badge still shows but the list stays where it is, so a position taken from
  // TargetPos is not shifted by this scroll.
  if (IsTutoOpenFlag || !ScList) return;
  if (auto* item = row->GetComponent<engine::ui::ListItem>()) ScList->ScrollToItem(item->index(), 0.2f);
}

// Goes through the same handler as a press, so the stage block, the hidden button and a lack of
// gold are treated alike.
void TycoonUpgradeUI::TutorialUpgrade(TycoonObjectType type) {
  if (TycoonUpgradeItemOfGameType* row = Row(type)) row->NormalBuy();
}

// Numbers 1 and 2 mean the buy buttons at those indexes counted from 0, so the second and third
// rows; in FixGame, with all rows made, 1 is REPAIR_woodCreator. 3 is the exit button. An absent
// target or another number gives the zero vector, which a caller cannot tell from a real position
// at the origin.
engine::Vec3 TycoonUpgradeUI::TargetPos(int number) const {
  auto buyButton = [this](std::size_t index) -> engine::Vec3 {
    if (index >= MyUpgradeItems.size() || !MyUpgradeItems[index] || !MyUpgradeItems[index]->BuyBtn) return {};
    return MyUpgradeItems[index]->BuyBtn->transform()->position();
  };
  switch (number) {
    case 1: return buyButton(1);
    case 2: return buyButton(2);
    case 3: return ExitBtn ? ExitBtn->position() : engine::Vec3{};
    default: return {};
  }
}
