// Boosters and shop products.
#include <array>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "pets/Effect_CreatePet.h"
#include "pets/Grid.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalCV.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shop/InAppItemCV.h"
#include "shop/TreatDispenserTimer.h"
#include "tycoon/TycoonGameManager.h"

namespace {

// The single mapping from booster type to profile field, shared by reading, adding and spending,
// so a new booster needs its case here. A value outside the enum gives null, which callers must
// allow for. The pointer is good only as long as that User object lives.
int* Counter(User& user, TycoonItemType type) {
  switch (type) {
    case TycoonItemType::NotBreak: return &user.item_NotBreak_count;
    case TycoonItemType::DoubleUpgradeCurrency: return &user.item_DoubleUpgradeCurrency_count;
    case TycoonItemType::ImmediatelyCreate: return &user.item_ImmediatelyCreate_count;
    case TycoonItemType::AddCustomer: return &user.item_AddCustomer_count;
    case TycoonItemType::AddTime: return &user.item_AddTime_count;
    case TycoonItemType::CureAll: return &user.item_CureAll_count;
    case TycoonItemType::CureOne: return &user.item_CureOne_count;
  }
  return nullptr;
}

// The package reveal's close: the bar, left alone when the package was credited, counts up now.
std::function<void()> RevealClose(std::function<void()> effectComplete) {
  return [effectComplete = std::move(effectComplete)] {
    UserManager::UpdateCashCurrency();
    UserManager::UpdateDecorationCurrency();
    if (effectComplete) effectComplete();
  };
}

}  // namespace

int UserManager::GetTycoonItemCount(TycoonItemType type) {
  if (!user) return 3;
  const int* counter = Counter(*user, type);
  return counter ? *counter : 0;
}

void UserManager::AddTycoonItem(TycoonItemType type, const std::string& purchaseType,
                                const std::string& purchaseDescription, int count) {
  if (!user) return;
  // An unknown type changes no count, yet the analytics event and the save below still run.
  if (int* counter = Counter(*user, type)) *counter += count;
  // A grant of zero is not reported, which matters because AddInAppItem passes its item value here
  // even when it is 0.
  if (count > 0)
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(false, std::string(AnalyticsCatalog::BoosterResourceName(type)), static_cast<float>(count),
                                  purchaseType, purchaseDescription);
  Save(false);
}

void UserManager::UseTycoonItem(TycoonItemType type) {
  // The profile test has to come before the count: without a profile GetTycoonItemCount answers 3,
  // and the next line would dereference null.
  if (StaticSetting::IsEnterBonusMode || !user || GetTycoonItemCount(type) <= 0) return;
  // Needs no null test, because a count above zero proves that Counter found a field.
  --*Counter(*user, type);
  // Runs after the decrement, so the sum already lacks the spent treat. With a limit of 5, 2
  // dispenser treats and 3 held ones, spending one leaves 4 and passes true.
  if (type == TycoonItemType::CureOne)
    if (TreatDispenserTimer* timer = TreatDispenserTimer::Instance())
      timer->StartTimer(user->dispenserTreatCount + user->item_CureOne_count <
                        UserCV::GetMaxTreatDispenserCountRange(user->dispenserLevel));
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    const std::string resource(AnalyticsCatalog::BoosterResourceName(type));
    analytics->LogEvent("spend_item", "item_name", ExternalCV::AnalyticsTycoonitemId(static_cast<int>(type)));
    analytics->LogEvent(std::string(AnalyticsCatalog::BoosterUsedEvent(type)));
    // These two events wait for a running game because the level code is built from its stage
    // indexes; the two above are sent regardless.
    if (TycoonGameManager* game = TycoonGameManager::Instance()) {
      analytics->GA_DesignEvent("UseBooster:" + resource + ":" + AnalyticsCatalog::LevelCode(game->StageIndex, game->StageSubIndex));
      analytics->GA_ResourceEvent(true, resource, 1, "use", "in_progress");
    }
  }
  // Kept outside the analytics block so that missions count without analytics, and ahead of Save
  // so that the stored profile includes the progress.
  AddDailyMissionCount(DailyMissionType::UseItem, 1);
  AddWeeklyMissionCount(WeeklyMissionType::UseItem, 1);
  Save(false);
}

// Credits and saves everything first and only then starts the reveals, which merely display
// amounts. Closing the app during an effect therefore loses nothing, and effectComplete is passed
// along whichever reveal path is taken.
void UserManager::AddInAppItem(InAppItemType type, int index, std::function<void()> effectComplete) {
  if (!user) {
    // Nothing to grant; the shop still hears that the grant is over.
    if (effectComplete) effectComplete();
    return;
  }
  const int cash = InAppItemCV::GetCashValue(type, index);
  const int candy = InAppItemCV::GetCandyValue(type, index);
  const int items = InAppItemCV::GetItemValue(type, index);
  AddCashCurrency(cash, false);
  AddDecorationCurrency(candy, false);
  // Each of the four boosters receives the full value: 3 means 3 of each, 12 in total.
  // RewardReceiveEffect lists the same four, so change both together.
  for (TycoonItemType booster : {TycoonItemType::NotBreak, TycoonItemType::ImmediatelyCreate,
                                 TycoonItemType::DoubleUpgradeCurrency, TycoonItemType::CureAll})
    AddTycoonItem(booster, "purchase", "inapp_purchase_package", items);

  // The special-package flags and the bundle pets belong to packages only: jewel and candy packs
  // share their indexes.
  int petKind = -1;
  if (type == InAppItemType::Package) {
    // Ordered by package index from 5, so index 7 reads element 2, Package7_PetIndex. The range
    // test below keeps the subscript within the five entries.
    static constexpr std::array<int, 5> bundlePets = {InAppItemCV::Package5_PetIndex, InAppItemCV::Package6_PetIndex,
                                                      InAppItemCV::Package7_PetIndex, InAppItemCV::Package8_PetIndex,
                                                      InAppItemCV::Package9_PetIndex};
    if (index == 0) user->PurchasedToSpecial1 = 1;
    if (index == 1) user->PurchasedToSpecial2 = 1;
    if (index >= 5 && index <= 9) petKind = bundlePets[static_cast<std::size_t>(index - 5)];
  }
  // A full roster makes no pet; the package's other contents still arrive and show.
  Pet* newPet = petKind >= 0 ? PetManager::Create(petKind, false) : nullptr;
  // False both for products without a pet and for a failed creation; either way the package reveal
  // opens directly.
  const bool petCreated = newPet != nullptr;
  if (petCreated) {
    // The pet already exists by now; this only places it in the scene, at a default vector when
    // there is no grid.
    if (QuillbitGenerator* generator = QuillbitGenerator::Instance()) {
      Grid* grid = Grid::Instance();
      generator->CreatePetAI(*newPet, grid ? grid->GetMoveValidVector() : engine::Vec3{});
    }
  }
  // Comes after the flags and the pet, so one backup carries the whole purchase.
  Save(true);

  if (!petCreated) {
    RewardReceiveEffect(cash, candy, items, std::move(effectComplete));
  } else {
    // Captures by value because the pet reveal may call it long after this function has returned.
    auto reveal = [cash, candy, items, effectComplete] { RewardReceiveEffect(cash, candy, items, effectComplete); };
    auto* effect = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath);
    if (effect) {
      const engine::Camera* camera = engine::Camera::main();
      const float cameraZ = camera ? camera->transform()->position().z : 0.0f;
      const float s = ResolutionController::Scale();
      // Placed 50 units beyond the camera along z: a camera at -10 puts the effect at 40, and no
      // camera puts it at 50.
      effect->transform()->SetLocalPosition({0, 0, cameraZ + 50});
      effect->transform()->SetLocalScale(engine::Vec3{s, s, 1});
      effect->Initialize(true, petKind, std::move(reveal));
    } else {
      // Without the pet reveal the package reveal still follows, so the shop is not left waiting.
      reveal();
    }
  }

  // Only cash and candy are reported here, since AddTycoonItem has already reported the boosters.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    const std::string product = std::string(InAppItemTypeName(type)) + "_" + std::to_string(index);
    if (cash > 0) analytics->GA_ResourceEvent(false, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Cash)), static_cast<float>(cash), "purchase", product);
    if (candy > 0) analytics->GA_ResourceEvent(false, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Decoration_Right)), static_cast<float>(candy), "purchase", product);
  }
}

void UserManager::RewardReceiveEffect(int cash, int candy, int item, std::function<void()> effectComplete) {
  auto* reveal = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath);
  if (!reveal) {
    // Nothing to show it with: the figures and the shop still hear that the grant is over.
    engine::Log::Warning("RewardReceiveEffect: no package reveal; closing at once");
    // Builds the close handler and calls it on the spot, so the currency displays update before
    // effectComplete runs.
    RevealClose(std::move(effectComplete))();
    return;
  }
  std::vector<EffectListItem> list;
  // Zero amounts get no entry, so a candy-only pack shows a single item.
  if (cash > 0) list.emplace_back(RewardType::Currency_Cash, cash);
  if (candy > 0) list.emplace_back(RewardType::Currency_Decoration, candy);
  // An item value of 2 adds four entries of 2 each, matching what AddInAppItem credited.
  if (item > 0) {
    for (RewardType booster : {RewardType::Item_NotBreak, RewardType::Item_ImmediatelyCreate,
                               RewardType::Item_DoubleUpgradeCurrency, RewardType::Item_CureAll})
      list.emplace_back(booster, item);
  }
  const engine::Camera* camera = engine::Camera::main();
  const float cameraZ = camera ? camera->transform()->position().z : 0.0f;
  reveal->transform()->SetPosition({0, 0, cameraZ + 50});
  reveal->Initialize(nullptr, std::move(list), false, RevealClose(std::move(effectComplete)), 0.7f, "");
}
